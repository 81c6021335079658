// 十字斩 and 横扫: melee swings of energy damage at several enemies. 十字斩 strikes the nearest enemy and
// the living units of its side on the cells above, below, behind and in front of it; 横扫 strikes the
// living front row of the other side, or its back row when the front row has fallen.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 十字斩 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::十字斩;
    static constexpr const char* CROSS_ATTACK_FX = "CrossAttackFX";

    十字斩() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy percentage, energy-damage coloured.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
};

class 横扫 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::横扫;
    static constexpr const char* SWEEP_FX = "SweepFX";

    横扫() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy percentage, energy-damage coloured.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
};

}  // namespace game
