// 旋风斩 and 燕返连闪: runs of melee attacks of energy damage at several enemies. 旋风斩 spins in the
// middle of the other side and hits every living enemy once per attack, keeping them alive until the
// last; 燕返连闪 darkens the battle, freezes every other unit, dashes from enemy to enemy and lands all
// its hits after the thaw, each landed hit raising the dodge the user then gives itself.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 旋风斩 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::旋风斩;
    static constexpr const char* WHIRLWIND_FX = "WhirlwindFX";
    static constexpr float SPIN_SECONDS = 3.5f;
    static constexpr float SPIN_DEGREES = -7200;

    旋风斩() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy percentage, energy-damage coloured, without the exclusive gear's raise.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_AttackCount = 0;
    float m_EDP = 0;
};

class 燕返连闪 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::燕返连闪;
    static constexpr float ATTACK_SPEED = 30.0f;
    static constexpr const char* FLYBY_SOUND = "CharacterFlyby";

    燕返连闪() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy percentage, energy-damage coloured, and the dodge per landed hit, mixed-damage coloured.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    std::string m_SwallowFlashAttackFX = "SwallowFlashAttackFX";
    int m_EDP = 0;
    int m_UnitCount = 0;
    int m_BuffValue = 0;
    int m_Round = 0;
};

}  // namespace game
