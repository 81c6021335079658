// The robots of the driving maps: a missile robot firing bullets along its facing, a laser robot
// flashing a beam of fixed length on and off, and a patrol robot running along a path. Touching a
// robot's trigger area costs the car a life. Their firing clocks run on game time, so a paused
// drive holds them in step with the car.
#pragma once

#include <memory>

#include "engine/anim/Particles.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/async/Task.hpp"
#include "engine/tween/PathCreator.hpp"
#include "engine/tween/Tween.hpp"
#include "game/driving/game/ComponentBase.hpp"

namespace game {

// A fire rhythm on game time: first after `delay`, then every `period`.
struct RobotFireClock {
    float delay = 1, period = 1;
    double elapsed = 0, next = -1;
    // Seconds on; true when a shot is due (at most one a call).
    bool Advance(float seconds);
};

class RobotBase : public ComponentBase {
public:
    // The looks of the horizontal, upward and downward facings (right mirrors left).
    std::shared_ptr<const engine::SkeletonData> m_LeftAsset, m_UpAsset, m_DownAsset;

protected:
    RobotBase() = default;
    RobotBase(const RobotBase& other)
        : ComponentBase(other), m_LeftAsset(other.m_LeftAsset), m_UpAsset(other.m_UpAsset), m_DownAsset(other.m_DownAsset) {}
    // A car tagged "Player" entering any of the robot's trigger areas takes 1 damage.
    virtual void OnContact(engine::Collider2D* other);
    void OnTriggerEnter2D(engine::Collider2D* other) override { OnContact(other); }
    // The look and mirroring of the facing; false when nothing changed.
    bool ApplyFacingLook();

private:
    bool m_IsMirrored = false;
};

// Passes the contacts of a moving part's own body to its robot.
class RobotContactRelay : public engine::PhysicsBehaviour2D {
public:
    RobotContactRelay() = default;
    RobotContactRelay(const RobotContactRelay& other) : PhysicsBehaviour2D(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<RobotContactRelay>(*this); }

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class MissileRobot : public RobotBase {
public:
    MissileRobot() = default;
    MissileRobot(const MissileRobot& other)
        : RobotBase(other), launchDelay(other.launchDelay), launchInterval(other.launchInterval),
          bulletSpeed(other.bulletSpeed), bulletFlyDistance(other.bulletFlyDistance) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<MissileRobot>(*this); }

    float launchDelay = 1, launchInterval = 1, bulletSpeed = 2, bulletFlyDistance = 10;
    engine::Ref<engine::GameObject> m_MuzzleFX;
    engine::Ref<engine::Transform> m_ShootPoint;

    void UpdateDirection();
    void Shoot();
    int shotCount() const { return m_ShotCount; }

protected:
    void Start() override;
    void Update() override;

private:
    RobotFireClock m_Clock;
    int m_ShotCount = 0;
};

class LaserRobot : public RobotBase {
public:
    LaserRobot() = default;
    LaserRobot(const LaserRobot& other)
        : RobotBase(other), laserLength(other.laserLength), laserWidth(other.laserWidth),
          laserColliderWidthModifier(other.laserColliderWidthModifier), launchDelay(other.launchDelay),
          laserDuration(other.laserDuration), launchInterval(other.launchInterval) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<LaserRobot>(*this); }

    float laserLength = 3, laserWidth = 1, laserColliderWidthModifier = 0.1f;
    float launchDelay = 1, laserDuration = 1, launchInterval = 1;
    engine::Ref<engine::LineRenderer> m_LaserRenderer;
    engine::Ref<engine::BoxCollider2D> m_LaserCollider;
    engine::Ref<engine::ParticleSystem> m_LaserStartFX, m_LaserEndFX;

    void UpdateLaserSize(float length, float width);
    void UpdateDirection();
    engine::Task<void> LaunchLaser();
    void StopLaser(bool immediately);
    int shotCount() const { return m_ShotCount; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    RobotFireClock m_Clock;
    int m_ShotCount = 0;
    float m_PreviousLaserLength = 0, m_PreviousLaserWidth = 0;
    engine::Tween m_WidthTween;
};

class PatrolRobot : public RobotBase {
public:
    PatrolRobot() = default;
    PatrolRobot(const PatrolRobot& other) : RobotBase(other), moveSpeed(other.moveSpeed) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PatrolRobot>(*this); }

    float moveSpeed = 2;

    void SetDirection(Direction direction) override;
    void RefreshMoveType();
    void OnPathUpdated();
    // The facing of a step: horizontal when |n.y| < 0.1 of the normalised step.
    static Direction FacingOfStep(engine::Vector3 step);
    float distanceTravelled() const { return m_DistanceTravelled; }
    engine::EndOfPathInstruction patrolMoveType() const { return m_PatrolMoveType; }
    engine::Transform* moveableTransform() const { return m_MoveableTransform.Get(); }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::PathCreator> m_PathCreator;
    engine::Ref<engine::Transform> m_MoveableTransform;
    float m_DistanceTravelled = 0;
    engine::EndOfPathInstruction m_PatrolMoveType = engine::EndOfPathInstruction::Reverse;
    engine::Disposable m_PathWatch;
};

}  // namespace game
