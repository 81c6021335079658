// The devices of robot One, which fires a stunning volley at the enemies' front row (else their back
// row), and of the healing device, which heals its owner's whole living side.
#pragma once

#include <cstdint>
#include <string>

#include "game/battle/actors/BattleEntityBase.hpp"
#include "game/battle/actors/DeviceShooter.hpp"

namespace engine {
class Transform;
}

namespace game {

// 小美一号: the skill 小美一号 sets its values once it is deployed.
class BE_小美一号 : public BattleEntityBase {
public:
    static constexpr const char* ASSET_NAME = "BE_小美一号";
    static constexpr float BULLET_SPEED = DeviceShooter::BULLET_SPEED;

    engine::Vector3 GetMuzzlePosition() const { return m_Shooter.GetMuzzlePosition(); }
    engine::Quaternion GetMuzzleRotation() const { return m_Shooter.GetMuzzleRotation(); }
    void AimAndShoot(BattleUnit* target) { m_Shooter.AimAndShoot(target); }
    // Flies one spawned bullet to the target; a hit may stun before its damage lands. Runs on when the
    // device goes, so that a bullet in flight still lands and returns to the pool.
    engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, engine::Transform* bullet,
                                   SkillExtraInfo extraInfo);

    int pdp = 0;
    int prop = 0;       // stun chance in percent per hit
    int buffRound = 0;  // rounds of the stun

protected:
    void OnInit() override { m_Shooter.OnInit(*this); }
    engine::Task<void> OnExecute() override;

private:
    DeviceShooter m_Shooter;
};

// 治疗装置: heals every living ally by one amount from the owner's energy attributes.
class BE_治疗装置 : public BattleEntityBase {
public:
    static constexpr const char* ASSET_NAME = "BE_治疗装置";

    // trunc(0.01 x healPercent x energy damage) + trunc(exclusive value x 0.01 x energy defence).
    static std::uint64_t HealAmount(const BattleUnit& owner, int healPercent);

    std::string m_HealNovaFX = "HealNovaFX";
    std::string m_HealFX = "HealFX01";
    int healPercent = 0;

protected:
    engine::Task<void> OnExecute() override;
};

}  // namespace game
