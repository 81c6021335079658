// 闪击: strikes of energy damage on the nearest enemy, from the front and from behind in turn, then a
// dodge rise for the user.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 闪击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::闪击;
    static constexpr float DASH_SPEED = 15;

    闪击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy percentage, energy-damage coloured, and the dodge value, mixed-damage coloured.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    int m_AttackCount = 0;
    int m_BuffValue = 0;
    int m_Round = 0;
};

}  // namespace game
