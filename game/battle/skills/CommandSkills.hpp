// The command skills, which direct a whole side: 战术压制 (a rocket barrage that weakens the damage of
// every enemy), 弱点标记 (a marked strike that breaks one enemy's defences), 进攻指令 and 防御指令
// (damage or defence buffs for allies), 集火攻击 (every ally attacks one enemy at once) and 默契
// (shields for the units of the caster's data share, then 强力射击).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

namespace game {

class 战术压制 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::战术压制;
    static constexpr int ROCKETS = 5;

    战术压制() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage and the debuff value.
    std::string GetDescription() const override;
    // The hit on one enemy and, when it landed, both damage reductions of the cast's value and rounds.
    engine::Task<void> ApplyTarget(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo, int round,
                                   float buffValue);
    // One decorative rocket from the user's muzzle to the point, and its explosion.
    engine::Task<void> LunachMissile(BattleUnit* user, engine::Vector3 explosionPos);

    const std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    const std::string m_RocketMissileFX = "RocketMissileFX";
    const std::string m_RocketExplosionFX = "RocketExplosionFX";

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_Round = 0;
    float m_BuffValue = 0;
};

class 弱点标记 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::弱点标记;

    弱点标记() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage and the debuff value.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_BuffValue = 0;
    int m_Round = 0;
};

class 进攻指令 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::进攻指令;

    进攻指令() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The buff value.
    std::string GetDescription() const override;
    // Both damage increases on one ally, the second after the first.
    static engine::Task<void> AddBuffs(BattleUnit* target, int round, int value);

protected:
    void RefreshValues() override;

private:
    int m_BuffValue = 0;
    int m_UnitCount = 0;
    int m_Round = 0;
};

class 集火攻击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::集火攻击;

    集火攻击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage rate of each ally's attack.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_Percent = 0;
};

class 防御指令 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::防御指令;

    防御指令() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The buff value.
    std::string GetDescription() const override;
    // Both defence increases on one ally, the second after the first.
    static engine::Task<void> AddBuffs(BattleUnit* target, int round, int value);

protected:
    void RefreshValues() override;

private:
    int m_BuffValue = 0;
    int m_Round = 0;
};

class 默契 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::默契;
    // The skill it fires after the shields.
    static constexpr SkillType FOLLOW_UP = SkillType::强力射击;

    默契() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage in the physical and the energy colour, then the shield strength.
    std::string GetDescription() const override;
    // trunc(strength × (physical + energy damage) × 0.01) in single precision.
    static int ShieldAmount(float strength, std::uint64_t physicalDamage, std::uint64_t energyDamage);

protected:
    void RefreshValues() override;

private:
    float m_BuffValue = 0;
    float m_PDP = 0;
};

}  // namespace game
