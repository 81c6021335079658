// 冲锋, 无畏三连 and 盾击: melee attacks of physical damage on the nearest enemy. 冲锋 may stun it and
// slams the unit behind a front-row target with a multiple of the same hit; 无畏三连 strikes three times
// and then lowers the user's own defences unless it wears exclusive gear; 盾击 strikes once and may stun.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 冲锋 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::冲锋;
    static constexpr const char* ASSULT_HIT_FX = "AssultHitFX";

    冲锋() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical percentage, the stun chance and the stun's rounds, without the exclusive gear's raise.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_StunPercent = 0;
    int m_StunRound = 0;
};

class 无畏三连 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::无畏三连;
    static constexpr int HIT_COUNT = 3;

    无畏三连() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical percentage of each hit, physical-damage coloured.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    std::string m_AttackFX = "MultiAttackFX";
    int m_PDP = 0;
    int m_BuffValue = 0;  // of each of the two defence weakenings
    int m_Round = 0;
};

class 盾击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::盾击;
    static constexpr const char* SHIELD_ATTACK_EFFECT = "ShieldAttackFX";

    盾击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical percentage, physical-damage coloured.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_StunPercent = 0;
    int m_StunRound = 0;
};

}  // namespace game
