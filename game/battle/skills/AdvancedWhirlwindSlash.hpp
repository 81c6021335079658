// 高级旋风斩: the whirlwind spin in the middle of the other side, its energy percentage raised by the
// user's surplus anger.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 高级旋风斩 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::高级旋风斩;

    高级旋风斩() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy percentage, energy-damage coloured, without the surplus anger's raise.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    int m_AttackCount = 0;
};

}  // namespace game
