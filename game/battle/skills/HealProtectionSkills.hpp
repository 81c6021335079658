// The heal and protection skills: 汲能治疗 (a melee strike that heals the most wounded ally), 守护
// (random allies guarded by the caster), 爆能护盾 (a shield on every living ally) and 安抚 (the caster
// and one ally cleansed of debuffs and healed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 汲能治疗 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::汲能治疗;
    static constexpr const char* BLOOD_FLOWER_FX = "BloodFlowerFX";
    static constexpr const char* HEAL_FX = "HealFX01";

    汲能治疗() : SkillBase(TYPE) {}
    // Fails, naming the skill, when the row has no value or an addition none.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The living unit of the user's side with the lowest hp ratio, the earlier in the battle's list on
    // a tie; null when none lives.
    static BattleUnit* HealTarget(const BattleUnit& user);
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    std::string m_ConfigError;  // why the row cannot be used; empty when it can
};

class 守护 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::守护;

    守护() : SkillBase(TYPE) {}
    // Fails, naming the skill, when the row has fewer than 3 values or an addition none.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The living units of the user's side but the user that carry no guard, in the battle's order.
    static std::vector<BattleUnit*> Candidates(const BattleUnit& user);
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    std::string m_CastToFriendlyForceFX = "CastToFriendlyForceFX";
    int m_TransferPercentage = 0;
    int m_UnitCount = 0;
    float m_WeakenPercentage = 0;
    std::string m_ConfigError;
};

class 爆能护盾 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::爆能护盾;

    爆能护盾() : SkillBase(TYPE) {}
    // Fails, naming the skill, when the row has no value or an addition none.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // trunc(0.01 x energy damage x percent) in single precision, saturated to a signed 32-bit value.
    static int ShieldValue(std::uint64_t energyDamage, int shieldPercent);
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_ShieldPercent = 0;
    std::string m_EnergyNovaFX = "EnergyNovaFX";
    std::string m_ConfigError;
};

class 安抚 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::安抚;

    安抚() : SkillBase(TYPE) {}
    // Fails, naming the skill, when the row has no value or an addition none.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // Cleanses the target's non-stackable debuffs and heals it by the cast's percent of its max hp.
    engine::Task<void> ApplyEffect(BattleUnit* target, BattleUnit* user, int healPercent);
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    std::string m_SparkleAreaFX = "SparkleAreaFX";
    std::string m_HealFX = "HealFX01";
    int m_HealPercent = 0;
    std::string m_ConfigError;
};

}  // namespace game
