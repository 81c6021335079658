// The shooting routines of the devices that fire bullets: the muzzle at the skeleton point
// "ShootPoint", aiming by the "Aim" pose strip, and one bullet at 20 units per second to its target.
#pragma once

#include <memory>

#include "engine/anim/Skeleton.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace engine {
class Slot;
class Transform;
struct Attachment;
}  // namespace engine

namespace game {

class BattleEntityBase;
class BattleExecuter;
class BattleUnit;

class DeviceShooter {
public:
    static constexpr float BULLET_SPEED = 20;
    static constexpr const char* MUZZLE_FX = "MuzzleFX01";
    static constexpr const char* BULLET_FX = "BulletFX01";

    // Finds the slot and the point attachment "ShootPoint" of the device's skeleton.
    void OnInit(BattleEntityBase& device);
    // The point in world space; the device's own position without the point.
    engine::Vector3 GetMuzzlePosition() const;
    // The point's rotation about the view axis, turned with the device's facing.
    engine::Quaternion GetMuzzleRotation() const;
    // Started and left running: the "Aim" pose toward the target, the Shoot animation, the pose cleared.
    void AimAndShoot(BattleUnit* target);
    // Aims, waits for "OnShoot", shows the muzzle flash and flies a bullet to the target; the hit is
    // computed on arrival with the owner as source and the common shooting effects.
    engine::Task<DamageInfo> Shoot(BattleUnit* target, SkillExtraInfo info);
    // Flies a spawned bullet to the target's hit position at BULLET_SPEED and returns it to the pool.
    static engine::Task<void> FlyBullet(engine::Transform* bullet, BattleUnit* target, float timeScale);
    // Aims at the target, plays Shoot and awaits its "OnShoot"; the pose is lowered later on its own.
    engine::Task<void> AimAndWaitForShoot(BattleUnit* target);

    engine::Slot* m_PointSlot = nullptr;
    std::shared_ptr<engine::Attachment> m_ShootPoint;

private:
    engine::Task<void> AimAndShootAsync(BattleUnit* target);
    engine::Task<void> Aim(BattleUnit* target);
    // Plays Shoot and lowers the pose once it has played; null without a figure.
    engine::TrackEntryPtr PlayShoot();
    engine::Task<void> LowerAfter(float seconds);

    BattleEntityBase* m_Device = nullptr;
};

// The battle of a device's owner, or null outside one.
BattleExecuter* DeviceBattle(const BattleEntityBase& device);
// The battle's random source, or the game's outside a battle.
RandomSource DeviceRandom(const BattleEntityBase& device);
float DeviceTimeScale(const BattleEntityBase& device);
engine::Task<void> DeviceDelay(const BattleEntityBase& device, int milliseconds);

}  // namespace game
