/*
 * Fires a device's shots as a chain of coroutines: aim, play the animation, wait for its shoot
 * event, fly the bullet, then compute the hit. OnInit must run first, since the routines work
 * through the device pointer it stores. That device can disappear during a wait, so the routines
 * hold an engine::Ref to it in their own frame and test it before touching any member again.
 * Battle, time scale and random source are looked up through the device's owner, with fallbacks
 * for a device outside a battle.
 */
#include "game/battle/actors/DeviceShooter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/AttackEffects.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/actors/BattleEntityBase.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/ui/SkeletonPointExtensions.hpp"

namespace game {

namespace {
constexpr const char* SHOOT_POINT = "ShootPoint";
constexpr float AIM_SECONDS = 0.2f;
constexpr float MUZZLE_FX_DESPAWN = 0.5f;
constexpr float PIXELS_PER_UNIT = 100;
}  // namespace

BattleExecuter* DeviceBattle(const BattleEntityBase& device) {
    return device.owner() ? device.owner()->battleExecuter : nullptr;
}

RandomSource DeviceRandom(const BattleEntityBase& device) {
    // Without an owner, a fresh source is built from one draw of the default random generator.
    return device.owner() ? DrawSource(*device.owner()) : RandomSource(DefaultRandom()());
}

float DeviceTimeScale(const BattleEntityBase& device) {
    BattleExecuter* battle = DeviceBattle(device);
    return battle ? battle->timeScale : 1.0f;
}

engine::Task<void> DeviceDelay(const BattleEntityBase& device, int milliseconds) {
    // Outside a battle there is no wait at all, so code after the await follows immediately.
    if (BattleExecuter* battle = DeviceBattle(device)) {
        auto wait = battle->Delay(milliseconds);
        co_await wait;
    }
}

void DeviceShooter::OnInit(BattleEntityBase& device) {
    m_Device = &device;
    // Cleared first, so that a repeated OnInit on a device without a skeleton does not keep the
    // previous slot and point.
    m_PointSlot = nullptr;
    m_ShootPoint = nullptr;
    SimpleSkeletonAnimator* figure = device.animator();
    engine::Skeleton* skeleton = figure ? figure->skeleton() : nullptr;
    if (!skeleton) return;
    m_PointSlot = skeleton->FindSlot(SHOOT_POINT);
    std::shared_ptr<engine::Attachment> point = skeleton->GetAttachment(SHOOT_POINT, SHOOT_POINT);
    // An attachment of that name but of another type is ignored, and the muzzle then falls back to
    // the device's position.
    if (point && point->type == engine::AttachmentType::Point) m_ShootPoint = point;
}

engine::Vector3 DeviceShooter::GetMuzzlePosition() const {
    SimpleSkeletonAnimator* figure = m_Device ? m_Device->animator() : nullptr;
    if (!m_ShootPoint || !m_PointSlot || !figure) return m_Device->GetTransform()->Position();
    return SkeletonPointExtensions::GetWorldPositionGraphic(*m_ShootPoint, *m_PointSlot, figure->GetTransform(),
                                                            PIXELS_PER_UNIT);
}

engine::Quaternion DeviceShooter::GetMuzzleRotation() const {
    SimpleSkeletonAnimator* figure = m_Device ? m_Device->animator() : nullptr;
    if (!m_ShootPoint || !figure) return engine::Quaternion::Identity();
    // Point attachments of our skeletons carry no rotation of their own.
    const float pointRotation = 0;
    return engine::Quaternion::Euler(0, 0, pointRotation * figure->GetTransform()->Forward().z);
}

void DeviceShooter::AimAndShoot(BattleUnit* target) { AimAndShootAsync(target).Forget(); }

engine::Task<void> DeviceShooter::AimAndShootAsync(BattleUnit* target) {
    // The routines belong to no object of their own: they stop once the device is gone.
    const engine::Ref<BattleEntityBase> device(m_Device);
    auto aim = Aim(target);
    co_await aim;
    if (device) PlayShoot();
}

engine::Task<void> DeviceShooter::Aim(BattleUnit* target) {
    SimpleSkeletonAnimator* figure = m_Device->animator();
    // Without a figure or an animation state the aim is skipped and the caller goes straight on to
    // shooting.
    if (!figure || !figure->animationState()) co_return;
    auto sweep = figure->SweepAimPose(m_Device->GetTransform()->Position(), target->moveableTransform()->Position(),
                                      AIM_SECONDS, DeviceTimeScale(*m_Device));
    co_await sweep;
}

engine::TrackEntryPtr DeviceShooter::PlayShoot() {
    SimpleSkeletonAnimator* figure = m_Device->animator();
    engine::TrackEntryPtr played = figure ? figure->Play(AnimationType::Shoot, DeviceTimeScale(*m_Device)) : nullptr;
    // Lowering the pose runs on its own, so the caller gets the track entry back without waiting
    // for the animation to finish.
    if (played) LowerAfter(played->AnimationDuration()).Forget();
    return played;
}

engine::Task<void> DeviceShooter::LowerAfter(float seconds) {
    const engine::Ref<BattleEntityBase> device(m_Device);
    // The animation length is in seconds and the delay in milliseconds: 0.5 becomes 500. Outside a
    // battle the delay is empty and the pose is lowered at once.
    auto wait = DeviceDelay(*m_Device, engine::SaturatingToInt(seconds * 1000.0f));
    co_await wait;
    if (!device) co_return;
    // The stand-in skeleton has no mixing: the pose ends at once.
    if (SimpleSkeletonAnimator* figure = device->animator())
        if (engine::AnimationState* state = figure->animationState()) state->ClearTrack(SimpleSkeletonAnimator::AIM_TRACK);
}

engine::Task<void> DeviceShooter::AimAndWaitForShoot(BattleUnit* target) {
    const engine::Ref<BattleEntityBase> device(m_Device);
    auto aim = Aim(target);
    co_await aim;
    // Throws instead of returning, because a normal return would tell Shoot that the shot was
    // fired and let it go on to the bullet. AimAndShootAsync has no such caller and simply stops.
    if (!device) throw engine::OperationCanceledException();
    // When no animation could be played there is no event to wait for, so the call completes
    // normally and Shoot still produces its hit.
    if (!PlayShoot()) co_return;
    BattleExecuter* battle = DeviceBattle(*m_Device);
    auto shot = m_Device->animator()->WaitForShoot(battle ? &battle->Simulation() : nullptr);
    co_await shot;
}

engine::Task<void> DeviceShooter::FlyBullet(engine::Transform* bullet, BattleUnit* target, float timeScale) {
    if (!bullet) co_return;
    // The hit position is read once at launch, so the bullet does not follow a target that moves
    // during the flight.
    engine::Tween flight = engine::Tweens::Move(bullet, target->GetHitPosition(), BULLET_SPEED);
    // Speed-based makes BULLET_SPEED units per second rather than a duration: 10 units take 0.5
    // seconds at time scale 1 and 0.25 at 2.
    flight.SetSpeedBased().SetEase(engine::Ease::Linear).SetTimeScale(timeScale);
    auto arrived = flight.AwaitCompletionAsync();
    co_await arrived;
    EffectFactory::Despawn(bullet);
}

engine::Task<DamageInfo> DeviceShooter::Shoot(BattleUnit* target, SkillExtraInfo info) {
    const engine::Ref<BattleEntityBase> device(m_Device);
    auto shot = AimAndWaitForShoot(target);
    co_await shot;
    if (!device) throw engine::OperationCanceledException();
    BattleExecuter* battle = DeviceBattle(*m_Device);
    // Read after the aim and the shoot event, so the muzzle matches the pose in which the device
    // fires.
    const engine::Vector3 muzzle = GetMuzzlePosition();
    engine::Transform* bullet = nullptr;
    if (battle) {
        battle->SpawnEffect(MUZZLE_FX, muzzle, GetMuzzleRotation(), MUZZLE_FX_DESPAWN);
        bullet = battle->SpawnEffect(BULLET_FX, muzzle, 0);
    }
    // Outside a battle the bullet is null, FlyBullet completes at once and the hit is computed
    // without a flight.
    auto flight = FlyBullet(bullet, target, DeviceTimeScale(*m_Device));
    co_await flight;
    // The flight is another wait, so the device is tested again before its owner is used as the
    // source of the damage.
    if (!device) throw engine::OperationCanceledException();
    RandomSource rng = DeviceRandom(*m_Device);
    DamageInfo hit = BattleExecuter::CalculateDamage(info, m_Device->owner(), target, DamageProperty::无, rng);
    hit.effects = AttackEffects::commonShoot;
    co_return hit;
}

}  // namespace game
