// 手术切割 and 高级手术切割: cuts at the nearest enemy that ignore the defence of biological units.
// 手术切割 leaves a biological unit it hits with 重伤 (its exclusive gear ignores every defence, adds
// an energy part and gives 重伤 on any hit); 高级手术切割 also cuts the unit behind, gives mechanical
// units a physical penetration and grows with the user's surplus anger on every cut unit.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 手术切割 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::手术切割;
    static constexpr const char* ATTACK_FX = "IgnoreDefenceAttackFX";
    static constexpr const char* IGNORE_DEFENCE_FX = "IgnoreDefenceFX";
    static constexpr const char* IGNORE_DEFENCE_TEXT = "无视防御";
    static constexpr int WOUND_ROUNDS = 3;

    手术切割() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical percentage, then the fixed halving of heals.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
};

class 高级手术切割 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::高级手术切割;
    static constexpr float MECHANICAL_PENETRATION = 25;

    高级手术切割() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical percentage.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
};

}  // namespace game
