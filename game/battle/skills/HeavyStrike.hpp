// 重击: one heavy physical blow on the nearest enemy, its damage settled before the user moves.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 重击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::重击;

    重击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical percentage, physical-damage coloured.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    std::string m_HeavyAttackFX = "HeavyAttackFX";
    int m_PDP = 0;
};

}  // namespace game
