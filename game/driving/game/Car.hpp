// The car of the driving game: a 2D body pushed along its facing and turned towards the joystick,
// with lives, a short invincibility after each hit, slipping on ice, falls into holes, death and
// the two ways back (rebirth at the start point, repair on the spot). P1 is the player's; P2 to P4
// are opponents of the activity map. Its performance comes from the garage record of the car.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Particles.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "game/ui/Joystick.hpp"
#include "game/driving/game/CarConfig.hpp"
#include "game/driving/garage/CarPerformanceData.hpp"

namespace game {


class Car : public engine::PhysicsBehaviour2D {
public:
    enum class PlayerEnum : int { P1 = 0, P2 = 1, P3 = 2, P4 = 3 };

    static constexpr float BASE_MOVE_SPEED = 20;
    static constexpr float BASE_ACCELERATION = 0.01f;
    static constexpr float EXTRA_ACCELERATION = 0.5f;
    static constexpr float BASE_BRAKE_FORCE = 0.05f;
    static constexpr float EXTRA_BRAKE_FORCE = 0.5f;
    static constexpr float BASE_GROUND_CONTROLLABILITY = 0.12f;
    static constexpr float BASE_ICE_CONTROLLABILITY = 0.06f;
    static constexpr float EXTRA_CONTROLLABILITY = 0.5f;
    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr const char* MOVE_STATE = "Move";

    Car() = default;
    Car(const Car& other);
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Car>(*this); }

    // The rules of the driving step, free of the scene.
    static float AccelerationFactor(float accelerationAddition);
    static float BrakeFactor(float brakeAddition);
    static float TurnFactor(float controllabilityAddition, bool slipping);
    // The processed input magnitude one step on, towards `target`.
    static float ApproachMagnitude(float processed, float target, float accelerationAddition, float brakeAddition);
    // The target magnitude of a step: on ice it never falls while pushed and holds when released.
    static float TargetMagnitude(float inputLength, float previousTarget, float processed, bool slipping);
    // Degrees counter-clockwise from up (0, 1) to `input`.
    static float HeadingOf(engine::Vector2 input);
    // Performance value (100 neutral) as an addition, clamped to -1 .. 1.
    static float AdditionOf(float value) { return engine::Mathf::Clamp((value - 100) / 100, -1, 1); }

    // Observables: the HUD and the pickups read them.
    engine::ReactiveProperty<int>& life() { return m_Life; }
    engine::ReactiveProperty<int>& maxLife() { return m_MaxLife; }
    // Stores a life: above the maximum it is cut back at once; at 0 the car dies.
    void SetLife(int value);
    void SetMaxLife(int value) { m_MaxLife.SetValue(value); }

    bool isDead() const { return m_IsDead; }
    void SetIsDead(bool dead);
    bool isInvincible() const { return m_IsInvincible; }
    void SetIsInvincible(bool invincible);
    bool isSlipping() const { return m_IsSlipping; }
    void SetIsSlipping(bool slipping);
    bool isMoveable() const { return m_IsMoveable; }
    void SetIsMoveable(bool moveable);
    float invincibleDuration() const { return m_InvincibleDuration; }
    void SetInvincibleDuration(float seconds) { m_InvincibleDuration = seconds; }
    const std::optional<engine::Vector3>& fallRespawnPosition() const { return m_FallRespawnPosition; }
    void SetFallRespawnPosition(std::optional<engine::Vector3> p) { m_FallRespawnPosition = p; }
    PlayerEnum playerEnum() const { return m_PlayerEnum; }
    void SetPlayerEnum(PlayerEnum p) { m_PlayerEnum = p; }
    float moveSpeedAddition() const { return m_MoveSpeedAddition; }
    void SetMoveSpeedAddition(float v) { m_MoveSpeedAddition = engine::Mathf::Clamp(v, -1, 1); }
    float accelerationAddition() const { return m_AccelerationAddition; }
    void SetAccelerationAddition(float v) { m_AccelerationAddition = engine::Mathf::Clamp(v, -1, 1); }
    float brakeAddition() const { return m_BrakeAddition; }
    void SetBrakeAddition(float v) { m_BrakeAddition = engine::Mathf::Clamp(v, -1, 1); }
    float controllabilityAddition() const { return m_ControllabilityAddition; }
    void SetControllabilityAddition(float v) { m_ControllabilityAddition = engine::Mathf::Clamp(v, -1, 1); }
    float correction() const { return m_Correction; }
    void SetCorrection(float c) { m_Correction = c; }
    engine::Rigidbody2D* rigidbody2D();
    engine::SkeletonGraphic* animator();
    engine::Transform* animatorRoot();
    engine::Collider2D* mainCollider2D() const { return m_MainCollider2D.Get(); }
    Joystick* joystick() const { return m_Joystick.Get(); }
    void SetJoystick(Joystick* joystick) { m_Joystick = joystick; }
    const std::vector<engine::Ref<engine::ParticleSystem>>& trails() const { return m_Trails; }
    int id() const { return m_Id; }
    const std::shared_ptr<CarConfig>& config() const { return m_Config; }
    const CarPerformanceData& performanceData() const { return m_PerformanceData; }
    float processedInputMagnitude() const { return m_ProcessedInputMagnitude; }
    float targetRotation() const { return m_TargetRotation; }
    // An opponent's steering goal (the activity map's supply crate), when it has one.
    engine::Ref<engine::Transform> activitySupply;

    void OnDamage(int damage);
    void SetPosition(engine::Vector2 position);
    void SetRotation(float rotation);
    engine::Vector2 GetStartPoint() const;
    void Rebirth();
    void Repair();
    void ShowDeadPanel();
    void FallInHole(engine::Vector3 fallTargetPoistion);
    void BreakFromHole(engine::Vector3 fallRespawnPosition);
    bool IsInsideOtherCollider(const engine::Collider2D* otherCollider) const;
    bool IsHalfInsideCollider(const engine::Collider2D* otherCollider) const;
    // Takes the player's car (P1) or a random one (opponents) and its performance; runs on enable.
    void SetUp();

    // Effects (content; any may be missing).
    engine::Ref<engine::GameObject> m_DeadFX, m_SpeedUpFX, m_InvincibleFX;
    engine::Ref<engine::ParticleSystem> m_CollisionFX;
    engine::Ref<engine::Transform> m_TrailRoot;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Task<void> DamageAsync(int damage);
    engine::Task<void> SpeedBurstAsync();
    engine::Task<void> SetPositionAsync(engine::Vector2 position);
    engine::Task<void> RepairAsync();
    engine::Task<void> DeadFlowAsync();
    engine::Task<void> ShowDeadPanelAsync();
    engine::Task<void> BreakFromHoleAsync(engine::Vector3 respawn);
    engine::Task<void> OpponentSetUpAsync();
    void Dead();
    void ApplyPerformance(float correction);
    void ClearInput();
    void SetTrailsEmitting(bool emitting);
    void SetVisualScale(float scale);
    void FloatText(const std::string& text, engine::Color color);

    engine::ReactiveProperty<int> m_Life{3};
    engine::ReactiveProperty<int> m_MaxLife{3};
    PlayerEnum m_PlayerEnum = PlayerEnum::P1;
    float m_Correction = 1;
    float m_MoveSpeedAddition = 0, m_AccelerationAddition = 0, m_BrakeAddition = 0, m_ControllabilityAddition = 0;
    engine::Ref<engine::Collider2D> m_MainCollider2D;
    engine::Ref<engine::Rigidbody2D> m_Rigidbody2D;
    engine::Ref<engine::SkeletonGraphic> m_Animator;
    engine::Ref<Joystick> m_Joystick;
    engine::Vector2 m_Input{};
    float m_RealInputMagnitude = 0, m_TargetInputMagnitude = 0, m_ProcessedInputMagnitude = 0;
    float m_TargetRotation = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> m_Trails;
    bool m_IsDead = false, m_IsInvincible = false, m_IsSlipping = false, m_IsMoveable = true;
    bool m_IsMoving = false;
    float m_InvincibleDuration = 1.5f;
    std::optional<engine::Vector3> m_FallRespawnPosition;
    int m_Id = 0;
    std::shared_ptr<CarConfig> m_Config;
    CarPerformanceData m_PerformanceData{3, 100, 100, 100};
    engine::Disposable m_RecoverAction;
    engine::Tween m_ScaleTween, m_MoveTween;
    engine::Task<void> m_SpeedBurst;
};

// The missile robots' projectile: a car tagged "Player" entering it loses a life.
class Bullet : public engine::PhysicsBehaviour2D {
public:
    Bullet() = default;
    Bullet(const Bullet& other) : PhysicsBehaviour2D(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Bullet>(*this); }

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
