/*
 * Moves a car by physics forces, keeps its life and runs its hits, death and return. FixedUpdate
 * turns the joystick, or for an opponent the direction to a supply crate, into a smoothed
 * magnitude and a heading, and applies both to the rigid body. Life changes go through SetLife,
 * which calls Dead at zero; Dead then opens a panel or, in the ActivityCenter mode, waits and
 * calls Rebirth. Timed steps are coroutines that plain methods start and leave running, so other
 * methods may change the car during their waits. Set-up runs on each enable, not just once.
 */
#include "game/driving/game/Car.hpp"

#include <cmath>
#include <random>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Audio.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/CarDeadPanel.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/driving/garage/CarPerformancePanel.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/Joystick.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

using engine::Mathf::Clamp01;
using engine::Vector2;
using engine::Vector3;

namespace {
// Degrees in one radian: multiplying by it turns radians into degrees, dividing turns degrees into
// radians.
constexpr float DEG = 180.0f / engine::Mathf::PI;
constexpr float RECOVER_PERIOD = 20;
constexpr float FLOAT_HEIGHT = 80;

float LerpAngle(float a, float b, float t) {
    // Picks the short way round: from 350 to 10 the difference of -340 becomes 20, so halfway is
    // 360 and not 180. The result is not wrapped back into one turn.
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0) delta += 360;
    if (delta > 180) delta -= 360;
    return a + delta * Clamp01(t);
}

bool HasSkill(const std::shared_ptr<CarConfig>& config, CarSkill skill) { return config && config->skill == skill; }
}  // namespace

// Copies the effect references and the configured numbers. Life, input, timers, tweens and cached
// components are left out, so a copy starts with their defaults and looks up its own body and
// animator.
Car::Car(const Car& other)
    : PhysicsBehaviour2D(other), m_DeadFX(other.m_DeadFX), m_SpeedUpFX(other.m_SpeedUpFX),
      m_InvincibleFX(other.m_InvincibleFX), m_CollisionFX(other.m_CollisionFX), m_TrailRoot(other.m_TrailRoot),
      m_PlayerEnum(other.m_PlayerEnum), m_Correction(other.m_Correction), m_InvincibleDuration(other.m_InvincibleDuration) {}

// ---- the rules ----

float Car::AccelerationFactor(float a) {
    // A bonus adds to the base, while a penalty scales it down to no less than a tenth: -0.5 gives
    // half the base and -2 gives 0.1 of it. Both branches meet at the base when `a` is 0.
    return a >= 0 ? BASE_ACCELERATION + a * EXTRA_ACCELERATION : BASE_ACCELERATION * std::max(1 + a, 0.1f);
}

float Car::BrakeFactor(float b) {
    return b >= 0 ? BASE_BRAKE_FORCE + b * EXTRA_BRAKE_FORCE : BASE_BRAKE_FORCE * std::max(1 + b, 0.1f);
}

float Car::TurnFactor(float c, bool slipping) {
    // Slipping changes only the base; a bonus adds the same amount on ice as on the ground.
    const float base = slipping ? BASE_ICE_CONTROLLABILITY : BASE_GROUND_CONTROLLABILITY;
    return c >= 0 ? base + c * EXTRA_CONTROLLABILITY : base * std::max(1 + c, 0.1f);
}

float Car::ApproachMagnitude(float p, float target, float a, float b) {
    // Below the target the acceleration share of the gap is closed, otherwise the brake share, so
    // the two additions act in opposite directions.
    if (p < target) return engine::Mathf::Lerp(p, target, AccelerationFactor(a));
    if (p > 0) {
        const float next = engine::Mathf::Lerp(p, target, BrakeFactor(b));
        // Each step closes only a share of the gap and would creep towards 0 for a long time, so
        // anything under 0.01 becomes a full stop.
        return next < 0.01f ? 0.0f : next;
    }
    return p;
}

float Car::TargetMagnitude(float inputLength, float previousTarget, float processed, bool slipping) {
    // On ice, letting go does not brake: the target becomes the present magnitude. New input can
    // only raise the target, so with 0.8 before and 0.3 now it stays 0.8.
    if (!slipping) return inputLength;
    if (inputLength != 0) return std::max(previousTarget, inputLength);
    return processed;
}

// Zero degrees points up and angles grow counter-clockwise: input (1, 0) gives -90 and (-1, 0)
// gives 90. FixedUpdate turns the angle back into a direction by the same convention.
float Car::HeadingOf(Vector2 input) { return std::atan2(-input.x, input.y) * DEG; }

// ---- set-up ----

void Car::Awake() {
    PhysicsBehaviour2D::Awake();
    m_MainCollider2D = GetGameObject()->GetComponent<engine::Collider2D>();
    // The root's own particle system is left out. SetIsSlipping depends on the order of the rest:
    // index 0 is the ground trail and index 1 the ice trail.
    if (m_TrailRoot)
        for (auto* p : m_TrailRoot->GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
            if (p->GetGameObject() != m_TrailRoot->GetGameObject()) m_Trails.emplace_back(p);
}

engine::Rigidbody2D* Car::rigidbody2D() {
    // Looked up on first use and again for as long as it is missing, so it works before Awake too;
    // callers must still expect null.
    if (!m_Rigidbody2D) m_Rigidbody2D = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    return m_Rigidbody2D.Get();
}

engine::SkeletonGraphic* Car::animator() {
    if (!m_Animator) m_Animator = GetGameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
    return m_Animator.Get();
}

engine::Transform* Car::animatorRoot() {
    engine::SkeletonGraphic* a = animator();
    return a ? a->GetTransform()->Parent() : nullptr;
}

void Car::OnEnable() {
    PhysicsBehaviour2D::OnEnable();
    SetUp();
}

void Car::OnDisable() {
    PhysicsBehaviour2D::OnDisable();
    // The recovery timer's callback holds a bare `this`, so it must end here; the set-up run by
    // OnEnable creates it again.
    m_RecoverAction.Dispose();
}

// `correction` scales the three driving values but not the life: the player passes 1, an opponent
// its m_Correction.
void Car::ApplyPerformance(float correction) {
    SetMaxLife(m_PerformanceData.hp);
    SetMoveSpeedAddition(AdditionOf(correction * static_cast<float>(m_PerformanceData.speed)));
    SetAccelerationAddition(AdditionOf(correction * static_cast<float>(m_PerformanceData.acceleration)));
    SetControllabilityAddition(AdditionOf(correction * static_cast<float>(m_PerformanceData.controllability)));
    SetVisualScale(1);
    m_InvincibleDuration = HasSkill(m_Config, CarSkill::特殊能力4) ? 2.5f : 1.5f;
    // This runs again on a later enable, and a timer left from before would heal the car a second
    // time in each period.
    m_RecoverAction.Dispose();
    if (HasSkill(m_Config, CarSkill::特殊能力3))
        m_RecoverAction = engine::Timer::Every(engine::TimeKind::Scaled, RECOVER_PERIOD, [this](std::int64_t) {
            if (m_Life.Value() < m_MaxLife.Value()) SetLife(m_Life.Value() + 1);
            FloatText("HP +1", ColorDefine::SKILL_COLOR);
        });
}

void Car::SetUp() {
    if (m_PlayerEnum == PlayerEnum::P1) {
        m_Id = GameData::current ? GameData::current->garageData.refitData.id : 0;
        m_Config = CarRefitPage::FindCarConfig(m_Id);
        m_PerformanceData = CarPerformancePanel::GetPerformanceData(m_Id);
        ApplyPerformance(1);
        return;
    }
    auto flow = OpponentSetUpAsync();
    flow.Forget();
}

engine::Task<void> Car::OpponentSetUpAsync() {
    const auto& configs = CarRefitPage::carConfigs();
    // With an empty table, size() - 1 below would wrap to a huge index, so the flow ends first.
    if (configs.empty() || !animator()) co_return;
    std::uniform_int_distribution<std::size_t> pick(0, configs.size() - 1);
    std::shared_ptr<CarConfig> chosen = configs[pick(DrivingGameManager::Random())];
    auto load = CarRefitPage::LoadCarAsset(chosen->id);
    std::shared_ptr<const engine::SkeletonData> skin = co_await load;
    // The animator is asked for again after the wait instead of being kept as a raw pointer, since
    // it may have gone meanwhile.
    if (skin)
        if (engine::SkeletonGraphic* view = animator()) view->Initialize(skin);
    m_Config = chosen;
    m_PerformanceData = CarPerformancePanel::defaultPerformanceData();
    ApplyPerformance(m_Correction);
    engine::Rigidbody2D* body = rigidbody2D();
    if (!body) co_return;
    // The opponent's body stays out of the simulation for 4 scaled seconds, so physics does not
    // move it before then.
    body->SetSimulated(false);
    co_await engine::DelayScaledAsync(4.0f);
    body->SetSimulated(true);
}

// ---- the driving step ----

void Car::FixedUpdate() {
    engine::Rigidbody2D* body = rigidbody2D();
    if (!body) return;
    if (m_PlayerEnum == PlayerEnum::P1) {
        if (Joystick* j = m_Joystick.Get()) m_Input = j->GetInput();
    } else if (engine::Transform* crate = activitySupply.Get()) {
        const Vector3 d = crate->Position() - GetTransform()->Position();
        // Normalizing gives the opponent full input at any distance from the crate.
        m_Input = Vector2{d.x, d.y}.Normalized();
    }
    // A diagonal input of (1, 1) has length 1.41, so the cap keeps it from driving faster than a
    // straight one.
    m_RealInputMagnitude = std::min(m_Input.Magnitude(), 1.0f);
    // The target reads the processed magnitude of the previous step, so it has to be worked out
    // before that value is updated.
    m_TargetInputMagnitude =
        TargetMagnitude(m_RealInputMagnitude, m_TargetInputMagnitude, m_ProcessedInputMagnitude, m_IsSlipping);
    m_ProcessedInputMagnitude =
        ApproachMagnitude(m_ProcessedInputMagnitude, m_TargetInputMagnitude, m_AccelerationAddition, m_BrakeAddition);
    // Without input the last heading is kept; HeadingOf a zero vector would give 0 and turn the
    // car upwards.
    if (!m_IsDead && m_IsMoveable && m_Input != Vector2{}) m_TargetRotation = HeadingOf(m_Input);
    const float turned = LerpAngle(body->rotation(), m_TargetRotation, TurnFactor(m_ControllabilityAddition, m_IsSlipping));
    body->SetRotation(turned);
    const float rad = turned / DEG;
    // The force follows the angle the car has turned to so far, not the input, so the car drives a
    // curve. At 90 degrees this vector is (-1, 0).
    const Vector2 up{-std::sin(rad), std::cos(rad)};
    body->AddForce(up * ((1 + m_MoveSpeedAddition) * BASE_MOVE_SPEED * m_ProcessedInputMagnitude));
    const Vector2 v = body->velocity();
    // Compares the squared speed, so the limit is a speed of 0.1. The animation is set only when
    // the answer changes, which keeps it from restarting at each step.
    const bool moving = v.x * v.x + v.y * v.y > 0.01f;
    if (moving != m_IsMoving) {
        m_IsMoving = moving;
        if (engine::SkeletonGraphic* a = animator(); a && a->IsValid()) {
            try {
                a->GetAnimationState()->SetAnimation(0, moving ? MOVE_STATE : IDLE_STATE, true);
            } catch (const std::exception& e) {
                // m_IsMoving has already changed, so a failed animation is logged once and not
                // tried again until the car next starts or stops.
                engine::Log::Error(e.what());
            }
        }
    }
}

// ---- states ----

void Car::SetLife(int value) {
    if (value > m_MaxLife.Value()) value = m_MaxLife.Value();
    // The stored value stays between 0 and the maximum, and it is in place before Dead runs. Dead
    // itself ignores a car that is already dead.
    m_Life.SetValue(std::max(value, 0));
    if (m_Life.Value() == 0) Dead();
}

void Car::SetIsDead(bool dead) {
    m_IsDead = dead;
    engine::Rigidbody2D* body = rigidbody2D();
    engine::SkeletonGraphic* a = animator();
    if (dead) {
        // FixedUpdate keeps turning the body towards this heading, so it is pinned to the present
        // angle to stop the wreck from rotating.
        if (body) m_TargetRotation = body->rotation();
        if (m_DeadFX) {
            // Switching it off and on restarts the effect even if it was still active.
            m_DeadFX->SetActive(false);
            m_DeadFX->SetActive(true);
        }
        if (body) {
            body->SetSimulated(false);
            body->SetVelocity({});
        }
        if (a) a->SetTimeScale(0);
        return;
    }
    if (body) body->SetSimulated(true);
    if (m_DeadFX) m_DeadFX->SetActive(false);
    if (a) a->SetTimeScale(1);
    // The maximum is taken from the performance data again, which gives back any point that 特殊能力2
    // took away. It must come before SetLife, which clamps to it.
    SetMaxLife(m_PerformanceData.hp);
    SetLife(m_MaxLife.Value());
}

void Car::SetIsMoveable(bool moveable) {
    // Dropping the smoothed magnitudes in both directions keeps a push built up before the freeze
    // from acting at release.
    ClearInput();
    m_IsMoveable = moveable;
    if (engine::Rigidbody2D* body = rigidbody2D())
        body->SetConstraints(moveable ? engine::RigidbodyConstraints2D::None : engine::RigidbodyConstraints2D::FreezeAll);
    if (moveable) {
        DrivingGameManager::SetJoysticksActive(true);
        return;
    }
    if (engine::Rigidbody2D* body = rigidbody2D()) m_TargetRotation = body->rotation();
    DrivingGameManager::SetJoysticksActive(false);
}

void Car::SetIsSlipping(bool slipping) {
    m_IsSlipping = slipping;
    // The flag above is set even when the trails are missing, since steering and braking depend on
    // it.
    if (m_Trails.size() < 2) return;
    engine::ParticleSystem* ground = m_Trails[0].Get();
    engine::ParticleSystem* ice = m_Trails[1].Get();
    if (slipping) {
        if (ground) ground->Stop(false);
        if (ice) ice->Play(false);
    } else {
        if (ground) ground->Play(false);
        if (ice) ice->Stop(false);
    }
}

void Car::SetIsInvincible(bool invincible) {
    m_IsInvincible = invincible;
    if (m_InvincibleFX) m_InvincibleFX->SetActive(invincible);
}

void Car::ClearInput() {
    m_RealInputMagnitude = 0;
    m_TargetInputMagnitude = 0;
    m_ProcessedInputMagnitude = 0;
}

void Car::SetTrailsEmitting(bool emitting) {
    for (auto& t : m_Trails)
        if (t) emitting ? t->Play(false) : t->Stop(false);
}

void Car::SetVisualScale(float scale) {
    if (engine::Transform* root = animatorRoot()) root->SetLocalScale({scale, scale, scale});
}

void Car::FloatText(const std::string& text, engine::Color color) {
    if (!UIManager::Available()) return;
    if (FloatingText* f = FloatingText::Create(GetTransform(), color, FLOAT_HEIGHT)) f->Show(text);
}

// ---- hits and death ----

void Car::OnDamage(int damage) {
    auto flow = DamageAsync(damage);
    flow.Forget();
}

engine::Task<void> Car::DamageAsync(int damage) {
    damage = std::max(damage, 1);
    if (m_IsInvincible || m_Life.Value() <= 0) co_return;
    const int n = m_Life.Value() - damage;
    // With this skill a fatal hit costs one point of the maximum instead: a maximum of 3 becomes 2
    // and the car is filled up to 2. At a maximum of 1 the skill no longer helps and the life goes
    // to 0.
    if (n < 1 && HasSkill(m_Config, CarSkill::特殊能力2) && m_MaxLife.Value() >= 2) {
        SetMaxLife(m_MaxLife.Value() - 1);
        SetLife(m_MaxLife.Value());
    } else {
        SetLife(std::max(n, 0));
    }
    // SetLife may have called Dead just above; a dead car gets no damage text, speed burst or
    // invincible time.
    if (m_IsDead) co_return;
    FloatText("HP -" + std::to_string(damage), ColorDefine::DEBUFF_COLOR);
    if (HasSkill(m_Config, CarSkill::特殊能力1)) {
        m_SpeedBurst = SpeedBurstAsync();
        m_SpeedBurst.Forget();
    }
    SetIsInvincible(true);
    co_await engine::DelayScaledAsync(m_InvincibleDuration);
    SetIsInvincible(false);
}

engine::Task<void> Car::SpeedBurstAsync() {
    // A speed of 120 gives an addition of 0.4, which stays in force for 3 scaled seconds.
    SetMoveSpeedAddition((static_cast<float>(m_PerformanceData.speed) - 80) / 100);
    if (m_SpeedUpFX) m_SpeedUpFX->SetActive(true);
    co_await engine::DelayScaledAsync(3.0f);
    SetMoveSpeedAddition(AdditionOf(static_cast<float>(m_PerformanceData.speed)));
    if (m_SpeedUpFX) m_SpeedUpFX->SetActive(false);
}

void Car::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    // Touching a battle point is not a crash and costs no life.
    if (!other || other->GetComponent<BattlePoint>()) return;
    OnDamage(1);
    const Vector2 at = collision.contactCount > 0 ? collision.contacts[0].point
                                                  : Vector2{GetTransform()->Position().x, GetTransform()->Position().y};
    if (m_CollisionFX) {
        m_CollisionFX->GetTransform()->SetPosition({at.x, at.y, 0});
        m_CollisionFX->Play();
    }
    engine::Audio::PlayOneShot("CarCollision");
}

void Car::Dead() {
    if (m_IsDead || m_IsInvincible) return;
    SetIsDead(true);
    // In the ActivityCenter mode the car comes back by itself after a wait; in the others the dead
    // panel is shown instead.
    if (DrivingGameManager::gameMode != DrivingGameMode::ActivityCenter) {
        ShowDeadPanel();
        return;
    }
    auto flow = DeadFlowAsync();
    flow.Forget();
}

engine::Task<void> Car::DeadFlowAsync() {
    // The driving panel may not be there yet; waiting for it lets the player's branch use
    // FindPanel without a null test.
    auto hud = engine::WaitUntilAsync([] { return UIManager::Available() && UIManager::FindPanel<DrivingGamePanel>(); });
    co_await hud;
    if (m_PlayerEnum == PlayerEnum::P1) {
        auto countdown = UIManager::FindPanel<DrivingGamePanel>()->StartCountDownAsync(3);
        co_await countdown;
    } else {
        co_await engine::DelayScaledAsync(3.0f);
    }
    // Rebirth tests m_IsDead again, so it does nothing if the car was repaired during the wait.
    Rebirth();
}

void Car::ShowDeadPanel() {
    auto flow = ShowDeadPanelAsync();
    flow.Forget();
}

engine::Task<void> Car::ShowDeadPanelAsync() {
    auto hud = engine::WaitUntilAsync([] { return UIManager::Available() && UIManager::FindPanel<DrivingGamePanel>(); });
    co_await hud;
    UIManager::FindPanel<DrivingGamePanel>()->ShowSubPanel<CarDeadPanel>();
}

// ---- moves ----

Vector2 Car::GetStartPoint() const {
    static constexpr Vector2 OFFSETS[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The mask keeps the index within the four offsets: a value of 5 uses entry 1 again.
    return DrivingGameManager::GetStartPoint() + OFFSETS[static_cast<int>(m_PlayerEnum) & 3];
}

void Car::Rebirth() {
    if (!m_IsDead) return;
    SetIsDead(false);
    SetPosition(GetStartPoint());
    SetRotation(0);
}

void Car::Repair() {
    auto flow = RepairAsync();
    flow.Forget();
}

engine::Task<void> Car::RepairAsync() {
    if (!m_IsDead) co_return;
    SetIsDead(false);
    // A respawn point left by BreakFromHoleAsync is used once and then dropped; without one the
    // car is repaired where it stands.
    if (m_FallRespawnPosition) {
        SetPosition({m_FallRespawnPosition->x, m_FallRespawnPosition->y});
        SetRotation(0);
        m_FallRespawnPosition.reset();
    }
    SetIsInvincible(true);
    co_await engine::DelayScaledAsync(m_InvincibleDuration);
    SetIsInvincible(false);
}

void Car::SetRotation(float rotation) {
    if (engine::Rigidbody2D* body = rigidbody2D()) body->SetRotation(rotation);
    else GetTransform()->SetRotation(engine::Quaternion::Euler(0, 0, rotation));
    // The target has to follow, or the next FixedUpdate would begin to turn the car back to its
    // old heading.
    m_TargetRotation = rotation;
}

void Car::SetPosition(Vector2 position) {
    auto flow = SetPositionAsync(position);
    flow.Forget();
}

engine::Task<void> Car::SetPositionAsync(Vector2 position) {
    ClearInput();
    engine::Collider2D* collider = m_MainCollider2D.Get();
    // The collider is off during the jump and for 0.2 seconds after it, so arriving at the new
    // place does not count as a crash.
    if (collider) collider->SetEnabled(false);
    if (engine::Rigidbody2D* body = rigidbody2D()) {
        body->SetPosition(position);
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    } else {
        GetTransform()->SetPosition({position.x, position.y, GetTransform()->Position().z});
    }
    SetTrailsEmitting(false);
    co_await engine::DelayScaledAsync(0.2f);
    // This also starts the ground trail again, after the pause, so no trail is drawn across the
    // jump.
    SetIsSlipping(false);
    if (collider) collider->SetEnabled(true);
}

void Car::FallInHole(Vector3 target) {
    SetVisualScale(1);
    SetTrailsEmitting(false);
    // Both tweens are kept in members so that BreakFromHoleAsync can stop them before they end.
    if (engine::Transform* root = animatorRoot()) m_ScaleTween = engine::Tweens::Scale(root, 0.1f, 1.0f);
    m_MoveTween = engine::Tweens::LocalMove(GetTransform(), target, 1.0f);
}

void Car::BreakFromHole(Vector3 respawn) {
    auto flow = BreakFromHoleAsync(respawn);
    flow.Forget();
}

engine::Task<void> Car::BreakFromHoleAsync(Vector3 respawn) {
    // The tweens go first, as they would otherwise keep pulling the car into the hole and
    // shrinking it after it has been moved.
    m_ScaleTween.Kill();
    m_MoveTween.Kill();
    m_FallRespawnPosition = respawn;
    const bool centre = DrivingGameManager::gameMode == DrivingGameMode::ActivityCenter;
    SetPosition(centre ? GetStartPoint() : Vector2{respawn.x, respawn.y});
    SetRotation(0);
    SetIsMoveable(true);
    SetIsSlipping(false);
    // Comes after the car is placed and movable again, because the hit may kill it: 3 lives are
    // lost at once, or 1 in the ActivityCenter mode.
    OnDamage(centre ? 1 : 3);
    SetVisualScale(1);
    co_await engine::DelayScaledAsync(0.5f);
    SetVisualScale(1);
}

// ---- shape tests ----

bool Car::IsInsideOtherCollider(const engine::Collider2D* other) const {
    const engine::Collider2D* own = m_MainCollider2D.Get();
    if (!other || !own) return false;
    const engine::Rect b = own->bounds();
    // Tests two opposite corners of the car's bounds, which is enough when the other shape is an
    // upright rectangle.
    return other->OverlapPoint(b.Min()) && other->OverlapPoint(b.Max());
}

bool Car::IsHalfInsideCollider(const engine::Collider2D* other) const {
    const engine::Collider2D* own = m_MainCollider2D.Get();
    if (!other || !own) return false;
    const Vector2 c = own->bounds().Center();
    static const Vector2 DIRECTIONS[] = {{0, 1},  {0, -1}, {-1, 0}, {1, 0},
                                         Vector2{1, 1}.Normalized(), Vector2{-1, 1}.Normalized(),
                                         Vector2{-1, -1}.Normalized(), Vector2{1, -1}.Normalized()};
    // All eight points, 0.1 away from the centre, must lie inside; the rest of the car may stick
    // out.
    for (Vector2 d : DIRECTIONS)
        if (!other->OverlapPoint(c + d * 0.1f)) return false;
    return true;
}

// ---- Bullet ----

void Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return;
    // The hit goes to the manager's car, whichever collider was touched; the effect appears even
    // when there is no car.
    if (Car* car = DrivingGameManager::car()) car->OnDamage(1);
    DrivingGameManager::SpawnEffect("BulletHitFX01", GetTransform()->Position(), 0.5f);
}

}  // namespace game
