// The devices that shoot at their owner's enemies: the engineer's simple attack device, which fires
// when the engineer attacks, and the attack device of the skill 攻击装置, which fires at the end of
// each of its owner's turns.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/battle/actors/BattleEntityBase.hpp"
#include "game/battle/actors/DeviceShooter.hpp"

namespace game {

// 简易攻击装置: deployed endless by the engineer's behaviour, which hands it the damage and the identity.
class BE_简易攻击装置 : public BattleEntityBase {
public:
    static constexpr const char* ASSET_NAME = "BE_简易攻击装置";
    static constexpr float BULLET_SPEED = DeviceShooter::BULLET_SPEED;
    static constexpr int ANGER_GAIN = 2;

    // One mixed shot at the target; then the owner's anger chance, the hit, and the flash suit's debuff
    // started. skipDead keeps a target the hit empties from dying until the last device has fired.
    engine::Task<void> Attack(BattleUnit* target, bool skipDead);
    // The owner's chance in percent to gain anger per shot: 30, 31 at passive level 4, 33 from 5, plus the
    // shrink suit's value when worn at level 2.
    static int AngerChance(const BattleUnit& owner);
    engine::Vector3 GetMuzzlePosition() const { return m_Shooter.GetMuzzlePosition(); }
    engine::Quaternion GetMuzzleRotation() const { return m_Shooter.GetMuzzleRotation(); }
    void AimAndShoot(BattleUnit* target) { m_Shooter.AimAndShoot(target); }
    std::span<const engine::Vector2> anchoredPositions() const override { return m_AnchoredPositions2; }
    engine::Task<void> OnSpawn() override;

    float mdp = 0;
    std::int64_t uuid = 0;

protected:
    void OnInit() override { m_Shooter.OnInit(*this); }
    // It fires only when the engineer attacks.
    engine::Task<void> OnExecute() override { co_return; }

private:
    static constexpr std::array<engine::Vector2, 6> m_AnchoredPositions2{
        {{-80, 10}, {-50, -20}, {-40, 40}, {80, 10}, {50, -20}, {40, 40}}};
    DeviceShooter m_Shooter;
};

// 攻击装置: one physical shot at a random living enemy at the end of each of its owner's turns.
class BE_攻击装置 : public BattleEntityBase {
public:
    static constexpr const char* ASSET_NAME = "BE_攻击装置";
    static constexpr float BULLET_SPEED = DeviceShooter::BULLET_SPEED;

    engine::Vector3 GetMuzzlePosition() const { return m_Shooter.GetMuzzlePosition(); }
    engine::Quaternion GetMuzzleRotation() const { return m_Shooter.GetMuzzleRotation(); }
    void AimAndShoot(BattleUnit* target) { m_Shooter.AimAndShoot(target); }

    int pdp = 0;

protected:
    void OnInit() override { m_Shooter.OnInit(*this); }
    engine::Task<void> OnExecute() override;

private:
    DeviceShooter m_Shooter;
};

// The living units of the other side than the owner's, in the battle's order.
std::vector<BattleUnit*> LivingEnemiesOf(const BattleEntityBase& device);

}  // namespace game
