// The bombing runs: the user takes off, hovers before the enemy front and fires from the air, then
// flies back. 死神轰炸 bombs one enemy column cell by cell, 神之轰炸 both columns, and 空中压制 shoots
// a number of random enemies and lowers their hit rate. The bombardments raise the user's critical
// rate for the run.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "game/battle/skills/SkillBase.hpp"

namespace game {

// What the two bombardments share: the damage and critical values and their rocket.
class Bombardment : public SkillBase {
public:
    // The damage percentage in the physical colour.
    std::string GetDescription() const override;
    // One rocket from the muzzle to `hitPos`, its explosion and shake; no damage.
    engine::Task<void> Shoot(BattleUnit* user, engine::Vector3 hitPos);
    // A rocket at the target, then one hit of `pdp` % as its own attack.
    engine::Task<void> ShootTarget(BattleUnit* user, BattleUnit* target, int pdp);

    const std::string m_EjectorFX = "EjectorFX";
    const std::string m_DeathGodExplosionFX = "DeathGodExplosionFX";
    const std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    const std::string m_RocketMissileFX = "RocketMissileFX";

protected:
    // The rocket's speed, the strength (and vibrato) of its shake, and whether its hit is always
    // labelled physical rather than of the configured damage type.
    struct Rocket {
        float speed = 0;
        float shake = 0;
        bool physical = false;
    };
    Bombardment(SkillType type, Rocket rocket) : SkillBase(type), m_Rocket(rocket) {}
    void RefreshValues() override;

    int m_PDP = 0;
    int m_Cri = 0;

private:
    Rocket m_Rocket;
};

class 死神轰炸 : public Bombardment {
public:
    static constexpr SkillType TYPE = SkillType::死神轰炸;
    static constexpr float BULLET_SPEED = 25;
    static constexpr float HOVER_HEIGHT = 2.5f;

    死神轰炸() : Bombardment(TYPE, {BULLET_SPEED, 12, false}) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
};

class 神之轰炸 : public Bombardment {
public:
    static constexpr SkillType TYPE = SkillType::神之轰炸;
    static constexpr float BULLET_SPEED = 10;
    // The run rises this far above the user's own height.
    static constexpr float RISE = 2;

    神之轰炸() : Bombardment(TYPE, {BULLET_SPEED, 15, true}) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
};

class 空中压制 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::空中压制;
    static constexpr float BULLET_SPEED = 25;
    static constexpr float HOVER_HEIGHT = 2.5f;

    // The values a shot uses, fixed when its cast began: it may land after the action.
    struct Volley {
        int pdp = 0;
        int buffValue = 0;
        int round = 0;
    };

    空中压制() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;
    // One bullet at the target, its hit 300 ms after it arrives and, 400 ms later, the hit-rate-down
    // debuff when it landed.
    engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, Volley volley);

    const std::string m_EjectorFX = "EjectorFX";
    const std::string m_RocketExplosionFX = "RocketExplosionFX";
    const std::string m_BulletFX04 = "BulletFX04";

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_UnitCount = 0;
    int m_BuffValue = 0;
    int m_Round = 0;
};

}  // namespace game
