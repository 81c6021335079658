// The commander skill 时空射击 (space-time shot): a missile from the sky on one random enemy, its
// damage half the average combat power of the player's members times a percentage.
#pragma once

#include <cstdint>
#include <vector>

#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/CommanderSkillBase.hpp"
#include "game/ui/BigInteger.hpp"

namespace engine {
class Transform;
}

namespace game {

class BattleUnit;

class 时空射击 : public CommanderSkillBase {
public:
    时空射击() : CommanderSkillBase(CommanderSkillType::时空射击) {}

    // Picks the source (the member of the highest power, or the first member when every power is 0),
    // the base damage and a random living enemy, then the base's checks.
    bool CheckExecutable() override;
    // totalPower × percent / (count × 100 × 2), truncated: half the average power times the percentage.
    static std::uint64_t BaseDamage(const BigInteger& totalPower, int count, int percent);
    // A commander hit that never misses and never crits: each part is the source's share of attack
    // against the target's defence, less the target's reduction.
    static DamageInfo CalculateDamage(std::uint64_t originPD, std::uint64_t originED, BattleUnit* source,
                                      BattleUnit* target);
    // Every particle system under the effect runs on unscaled time.
    static void ChangeEffectIgnoreTimeScale(engine::Transform* effectObject);

    BattleUnit* source() const { return m_Source.Get(); }
    BattleUnit* target() const { return m_Target.Get(); }
    std::uint64_t damage() const { return m_Damage; }

protected:
    engine::Task<void> OnExecute() override;

private:
    // Each damage parameter is a percentage of half the average power.
    static constexpr int DAMAGE_DIVISOR = 100 * 2;

    // The check's picks; none outlives its cast.
    void ClearPicks();

    engine::Ref<BattleUnit> m_Source;
    engine::Ref<BattleUnit> m_Target;
    std::uint64_t m_Damage = 0;
    std::vector<BattleUnit*> m_AliveEnemies;
    const char* m_RocketMissileFX = "RocketMissileFX";
    const char* m_CommanderMarkFX = "CommanderMarkFX";
    const char* m_RocketExplosionFX = "RocketExplosionFX";
};

}  // namespace game
