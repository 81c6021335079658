/*
 * Runs the shooting and moving robots of a drive and the damage they deal by touch. The missile
 * and laser robots feed each frame's time into a RobotFireClock and shoot when it reports one due;
 * bullets come from the entity pool and return to it when their flight ends. The laser's width
 * goes through a single tween slot, so growing and fading do not overlap. The patrol robot
 * advances a distance along its path on each physics step and takes its facing from the two points
 * sampled. Start has to come first, since it finds the parts and sets the clocks.
 */
#include "game/driving/map/Robots.hpp"

#include <cmath>

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"

namespace game {

using engine::Vector3;

namespace {
constexpr const char* BULLET_NAME = "Bullet";
constexpr const char* BULLET_HIT_FX = "BulletHitFX01";

// The pooled bullet: a small trigger moved by hand; its own contact rule hurts the car.
engine::GameObject* BuildDrivingBullet(engine::GameObject* parent) {
    engine::GameObject* o = engine::GameObject::Create(BULLET_NAME, parent);
    // Kinematic, so that gravity and forces do not disturb a body whose position is driven by the
    // tween in Shoot.
    o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* area = o->AddComponent<engine::BoxCollider2D>();
    area->SetSize({0.2f, 0.2f});
    area->SetIsTrigger(true);
    o->AddComponent<Bullet>();
    return o;
}

// Effect, pool and template are each made only when missing, so the first shot sets them up and
// later ones reuse them. The template has to be in the pool before Spawn asks for it by name.
engine::Transform* SpawnBullet(Vector3 position, engine::Quaternion rotation, engine::Transform* parent) {
    // The hit effect a bullet leaves on the car (a stand-in burst where no content gives one).
    if (!engine::Content::Has(BULLET_HIT_FX))
        engine::Content::Register(BULLET_HIT_FX, [](engine::GameObject* at) {
            engine::GameObject* fx = engine::GameObject::Create(BULLET_HIT_FX, at);
            fx->AddComponent<engine::ParticleSystem>()->SetDuration(0.5f);
            return fx;
        });
    engine::SpawnPool* pool = EntityFactory::Pool();
    if (!pool) pool = engine::SpawnPool::Create(EntityFactory::POOL_NAME);
    if (!pool->HasTemplate(BULLET_NAME)) pool->AddTemplate(BULLET_NAME, BuildDrivingBullet);
    return EntityFactory::Spawn(BULLET_NAME, position, rotation, parent);
}

// Null when the child or its component is missing; the laser code checks its parts before use, so
// a robot may lack some of them.
template <class T>
T* ChildComponent(const engine::Component& of, const char* name) {
    engine::GameObject* o = of.GetGameObject()->FindChild(name);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

// A long step does not lose shots, it spreads them over the following calls. With delay 1 and
// period 1, a first call of 3.5 seconds returns true and sets next to 2; the next two calls also
// return true, moving next to 3 and then 4, after which the clock waits for 4 seconds to be
// reached.
bool RobotFireClock::Advance(float seconds) {
    if (next < 0) next = delay;
    elapsed += seconds;
    // The small tolerance keeps rounding in the summed frame times from pushing a shot one frame
    // late.
    if (elapsed + 1e-6 < next) return false;
    next += period;
    return true;
}

// ---- base ----

void RobotBase::OnContact(engine::Collider2D* other) {
    // The collider only tells whether a player touched the robot; the damage goes to the manager's
    // current car.
    if (!other || !other->CompareTag("Player")) return;
    if (Car* car = DrivingGameManager::car()) car->OnDamage(1);
}

// Applies the contact rule itself without looking up a robot, so an override of
// RobotBase::OnContact does not see these contacts.
void RobotContactRelay::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->CompareTag("Player"))
        if (Car* car = DrivingGameManager::car()) car->OnDamage(1);
}

// Left and right share one asset and differ by the sign of the x scale. A missing asset keeps the
// skeleton's present look, and an asset already in place is not initialised again, which would
// restart the skeleton for nothing.
bool RobotBase::ApplyFacingLook() {
    engine::SkeletonGraphic* skeleton = skeletonAnimation();
    if (!skeleton) return false;
    const Direction d = direction();
    if (d == Direction::Left || d == Direction::Right) {
        bool changed = false;
        if (m_LeftAsset && m_LeftAsset != skeleton->skeletonData()) {
            skeleton->Initialize(m_LeftAsset);
            changed = true;
        }
        const bool mirror = d == Direction::Right;
        if (mirror != m_IsMirrored) {
            engine::Transform* t = skeleton->GetTransform();
            const Vector3 s = t->LocalScale();
            // Taking the absolute value first sets the sign outright instead of toggling it, and
            // keeps the size given to the robot.
            t->SetLocalScale({(mirror ? -1.0f : 1.0f) * std::abs(s.x), s.y, s.z});
            m_IsMirrored = mirror;
            changed = true;
        }
        return changed;
    }
    const auto& look = d == Direction::Up ? m_UpAsset : m_DownAsset;
    if (!look || look == skeleton->skeletonData()) return false;
    skeleton->Initialize(look);
    return true;
}

// ---- missile ----

void MissileRobot::Start() {
    if (!m_MuzzleFX) m_MuzzleFX = GetGameObject()->FindChild("MuzzleFX");
    if (!m_ShootPoint)
        if (engine::GameObject* point = GetGameObject()->FindChild("ShootPoint")) m_ShootPoint = point->GetTransform();
    UpdateDirection();
    if (m_MuzzleFX) m_MuzzleFX->SetActive(false);
    // The clock takes copies, so changing the delay or interval after Start does not alter the
    // rhythm.
    m_Clock = {launchDelay, launchInterval};
}

void MissileRobot::UpdateDirection() { ApplyFacingLook(); }

void MissileRobot::Update() {
    if (m_Clock.Advance(engine::Time::DeltaTime())) Shoot();
}

void MissileRobot::Shoot() {
    ++m_ShotCount;
    engine::Transform* from = m_ShootPoint ? m_ShootPoint.Get() : GetTransform();
    const Vector3 start = from->Position();
    const Vector3 end = start + from->Right() * bulletFlyDistance;
    PlayAnimation("Shoot", false);
    if (direction() != Direction::Up && m_MuzzleFX) {
        // Switching off first makes the effect start afresh, as activating an object that is still
        // active from the last shot would do nothing.
        m_MuzzleFX->SetActive(false);
        m_MuzzleFX->SetActive(true);
    }
    // The bullet becomes a sibling of the robot, so it does not follow the robot's own movement or
    // scale.
    engine::Transform* bullet = SpawnBullet(start, from->Rotation(), GetTransform()->Parent());
    if (!bullet) return;
    engine::Ref<engine::Transform> flying = bullet;
    // Distance over speed gives the flight time, 10 / 2 = 5 seconds by default; a speed of zero or
    // less gives 0 instead of a division by zero.
    const float seconds = bulletSpeed > 0 ? bulletFlyDistance / bulletSpeed : 0;
    // Linear easing holds the speed constant. The callback keeps a Ref, so a bullet destroyed in
    // flight is not despawned.
    engine::Tweens::Move(bullet, end, seconds).SetEase(engine::Ease::Linear).OnComplete([flying] {
        if (flying) EntityFactory::Despawn(flying.Get());
    });
}

// ---- laser ----

void LaserRobot::Start() {
    if (!m_LaserRenderer) m_LaserRenderer = ChildComponent<engine::LineRenderer>(*this, "Laser");
    if (!m_LaserCollider) m_LaserCollider = ChildComponent<engine::BoxCollider2D>(*this, "Laser");
    if (!m_LaserStartFX) m_LaserStartFX = ChildComponent<engine::ParticleSystem>(*this, "LaserStartFX");
    if (!m_LaserEndFX) m_LaserEndFX = ChildComponent<engine::ParticleSystem>(*this, "LaserEndFX");
    UpdateLaserSize(laserLength, laserWidth);
    UpdateDirection();
    // The period runs from one beam's start to the next, so the beam's own duration is added to
    // the pause. With the defaults the beams start at 1, 3 and 5 seconds.
    m_Clock = {launchDelay, laserDuration + launchInterval};
    StopLaser(true);
}

void LaserRobot::OnDestroy() {
    // The width tween's callbacks hold a raw this, so it must not outlive the robot.
    m_WidthTween.Kill();
    RobotBase::OnDestroy();
}

void LaserRobot::Update() {
    if (m_Clock.Advance(engine::Time::DeltaTime())) {
        auto shot = LaunchLaser();
        shot.Forget();
    }
}

void LaserRobot::UpdateDirection() {
    ApplyFacingLook();
    if (m_LaserStartFX) m_LaserStartFX->GetGameObject()->SetActive(direction() != Direction::Up);
}

void LaserRobot::UpdateLaserSize(float length, float width) {
    // The tweens call this on every step; parts are touched only when a value differs from the
    // last one applied.
    if (length == m_PreviousLaserLength && width == m_PreviousLaserWidth) return;
    if (engine::LineRenderer* line = m_LaserRenderer.Get()) {
        line->SetPositions({Vector3{0, 0, 0}, Vector3{length, 0, 0}});
        line->SetStartWidth(width);
        line->SetEndWidth(width);
    }
    if (engine::BoxCollider2D* area = m_LaserCollider.Get()) {
        area->SetSize({length, laserColliderWidthModifier * width});
        // The box is centred on its offset while the beam starts at the local origin, so half the
        // length lines them up: length 3 gives an offset of 1.5.
        area->SetOffset({length * 0.5f, 0});
    }
    if (m_LaserEndFX) m_LaserEndFX->GetTransform()->SetLocalPosition({length, 0, 0});
    m_PreviousLaserLength = length;
    m_PreviousLaserWidth = width;
}

engine::Task<void> LaserRobot::LaunchLaser() {
    engine::Ref<LaserRobot> self = this;
    ++m_ShotCount;
    PlayAnimation("Shoot", true);
    if (m_LaserStartFX) m_LaserStartFX->Play(true);
    if (m_LaserEndFX) m_LaserEndFX->Play(true);
    if (m_LaserRenderer) m_LaserRenderer->SetEnabled(true);
    if (m_LaserCollider) m_LaserCollider->SetEnabled(true);
    // A fade left over from the previous beam would keep shrinking the width and could switch the
    // line off again.
    m_WidthTween.Kill();
    m_WidthTween = engine::Tweens::To([] { return 0.0f; },
                                      [this](float w) { UpdateLaserSize(laserLength, w); }, laserWidth, 0.15f)
                       .SetTarget(this);
    // The robot may be destroyed during the wait, so self is checked before any member is touched.
    co_await engine::DelayScaledAsync(laserDuration);
    if (!self) co_return;
    StopLaser(false);
    PlayAnimation("Idle", true);
}

void LaserRobot::StopLaser(bool immediately) {
    const auto behavior = immediately ? engine::ParticleSystemStopBehavior::StopEmittingAndClear
                                      : engine::ParticleSystemStopBehavior::StopEmitting;
    if (m_LaserStartFX) m_LaserStartFX->Stop(true, behavior);
    if (m_LaserEndFX) m_LaserEndFX->Stop(true, behavior);
    // The collider goes off at once in both modes, so a beam that is only fading out no longer
    // hurts the car.
    if (m_LaserCollider) m_LaserCollider->SetEnabled(false);
    m_WidthTween.Kill();
    if (immediately) {
        if (m_LaserRenderer) m_LaserRenderer->SetEnabled(false);
        return;
    }
    m_WidthTween = engine::Tweens::To([this] { return laserWidth; },
                                      [this](float w) {
                                          UpdateLaserSize(laserLength, w);
                                          // The line is hidden just before the width reaches 0, so
                                          // no thin remnant lingers at the end of the fade.
                                          if (w < 0.2f && m_LaserRenderer) m_LaserRenderer->SetEnabled(false);
                                      },
                                      0.0f, 0.5f)
                       .SetTarget(this);
}

// ---- patrol ----

void PatrolRobot::Start() {
    m_PathCreator = GetComponentInChildren<engine::PathCreator>(true);
    // The moving part is the skeleton's object, or the child "Body" without one; the robot's root
    // stays where it is.
    if (engine::SkeletonGraphic* skeleton = skeletonAnimation()) m_MoveableTransform = skeleton->GetTransform();
    else if (engine::GameObject* body = GetGameObject()->FindChild("Body")) m_MoveableTransform = body->GetTransform();
    if (m_PathCreator) m_PathWatch = m_PathCreator->SubscribePathUpdated([this] { OnPathUpdated(); });
    RefreshMoveType();
}

void PatrolRobot::RefreshMoveType() {
    m_PatrolMoveType = m_PathCreator && m_PathCreator->isClosedLoop() ? engine::EndOfPathInstruction::Loop
                                                                      : engine::EndOfPathInstruction::Reverse;
}

// After the path changes, the old distance would point to another place and the body would jump.
// It continues from the path point nearest to where it stands, and the loop mode is read again as
// the path may have been opened or closed.
void PatrolRobot::OnPathUpdated() {
    if (m_PathCreator && m_MoveableTransform)
        m_DistanceTravelled = m_PathCreator->GetClosestDistanceAlongPath(m_MoveableTransform->Position());
    RefreshMoveType();
}

ComponentBase::Direction PatrolRobot::FacingOfStep(Vector3 step) {
    const Vector3 n = step.Normalized();
    // The threshold makes vertical win early: a step of (3, 1) normalises to y 0.32 and faces Up,
    // while (3, 0.2) gives about 0.07 and faces Right.
    if (std::abs(n.y) < 0.1f) return n.x >= 0 ? Direction::Right : Direction::Left;
    return n.y > 0 ? Direction::Up : Direction::Down;
}

void PatrolRobot::FixedUpdate() {
    if (!m_PathCreator || !m_MoveableTransform) return;
    const Vector3 p0 = m_PathCreator->GetPointAtDistance(m_DistanceTravelled, m_PatrolMoveType);
    // The distance is not wrapped here; the move type tells the path how to map a value beyond its
    // end, by looping or turning back.
    m_DistanceTravelled += engine::Physics2D::FixedDeltaTime() * moveSpeed;
    const Vector3 p1 = m_PathCreator->GetPointAtDistance(m_DistanceTravelled, m_PatrolMoveType);
    m_MoveableTransform->SetPosition(p1);
    SetDirection(FacingOfStep(p1 - p0));
}

void PatrolRobot::SetDirection(Direction direction) {
    RobotBase::SetDirection(direction);
    if (!m_MoveableTransform) return;
    const Vector3 s = m_MoveableTransform->LocalScale();
    // The moving part is mirrored for Up as well as Right, and this runs after the base call so
    // that its scale is the final one.
    const bool mirror = direction == Direction::Right || direction == Direction::Up;
    m_MoveableTransform->SetLocalScale({(mirror ? -1.0f : 1.0f) * std::abs(s.x), s.y, s.z});
}

}  // namespace game
