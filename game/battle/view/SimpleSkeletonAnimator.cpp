/*
 * Drives a figure's skeleton through two tracks: Play puts an action and its follow-up Idle on the
 * main track, while SweepAimPose holds a pose on the aim track. Waiting for a hit or shot runs in
 * a free coroutine, where event listeners, the two clocks and a per-frame check compete to settle
 * one shared outcome, and the first to do so wins. A wait looks at the entry that is current when
 * it begins, so Play has to come before WaitForAttack or WaitForShoot. Failures are logged and the
 * flow goes on.
 */
#include "game/battle/view/SimpleSkeletonAnimator.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

namespace game {

namespace {
constexpr int MAIN_TRACK = 0;
constexpr float MIN_IDLE_SPEED = 0.5f;
constexpr float MAX_IDLE_SPEED = 1.2f;
constexpr float LEFT_YAW = 180.0f;

// How a wait for a skeleton event ended.
enum class WaitEnd { Pending, Event, PlayedThrough, Replaced, Cleared, FigureGone, BattleGone, TimedOut };

// The phrase completes the warning of a wait, as in "waiting for OnAttack, 'Idle' was replaced
// before it". Event and Pending need no phrase, since a wait that ends with either has nothing to
// explain or has not ended.
std::string Describe(WaitEnd end) {
    switch (end) {
        case WaitEnd::PlayedThrough:
            return "played through without it";
        case WaitEnd::Replaced:
            return "was replaced before it";
        case WaitEnd::Cleared:
            return "was interrupted before it";
        case WaitEnd::FigureGone:
            return "lost its figure before it";
        case WaitEnd::BattleGone:
            return "lost its battle before it";
        case WaitEnd::TimedOut:
            return "did not raise it within the fail-safe time-out";
        default:
            return {};
    }
}

// The fail-safe time-out on the battle's clock; the delay keeps the clock's state, not the battle.
engine::Task<void> BattleTimeoutAsync(engine::SimulationDelay delay, std::shared_ptr<WaitEnd> end) {
    WaitEnd reached = WaitEnd::TimedOut;
    try {
        co_await delay;
    } catch (const engine::OperationCanceledException&) {
        // A cancelled delay is taken as the end of the battle; catching it here turns it into an
        // outcome rather than an exception.
        reached = WaitEnd::BattleGone;
    }
    // The wait may have ended long before the delay does, so an outcome already set must stay.
    if (*end == WaitEnd::Pending) *end = reached;
}

// Listens to the state's events on every track and to the entry that played when the wait began.
engine::Task<void> WaitForEventAsync(engine::Ref<engine::SkeletonGraphic> graphic, engine::AnimationState* state,
                                     std::string eventName, std::string owner, engine::SimulationContext* battle) {
    // Without a state there is nothing to listen to, so the caller goes on at once instead of
    // sitting out the time-out.
    if (!state) {
        engine::Log::Error(owner + ": no animation state to wait for " + eventName);
        co_return;
    }
    // Shared by the listeners, the time-out task and the check below, some of which can outlast
    // this coroutine's frame. Each writes it only while it is Pending.
    auto end = std::make_shared<WaitEnd>(WaitEnd::Pending);
    // Holding the entry keeps its name available for the warning after the track has moved on.
    const engine::TrackEntryPtr played = state->GetCurrent(MAIN_TRACK);
    // Each listener ends with its subscription, when the wait ends, or earlier with its event.
    const engine::Subscription onEvent =
        state->eventRaised.AddListener([end, eventName](engine::TrackEntry&, const engine::SkeletonEvent& e) {
            if (*end == WaitEnd::Pending && e.name == eventName) *end = WaitEnd::Event;
        });
    engine::Subscription onCompleted;
    engine::Subscription onEnded;
    if (played) {
        // An entry that completes before raising the event settles the wait, even if it loops and
        // would raise the event in a later round.
        onCompleted = played->completed.AddListener([end](engine::TrackEntry&) {
            if (*end == WaitEnd::Pending) *end = WaitEnd::PlayedThrough;
        });
        // The state raises an entry's end only after the track's new current entry is in place.
        onEnded = played->ended.AddListener([end, state](engine::TrackEntry&) {
            if (*end == WaitEnd::Pending) *end = state->GetCurrent(MAIN_TRACK) ? WaitEnd::Replaced : WaitEnd::Cleared;
        });
    }
    // Left running after the wait; it only marks an outcome that is still pending.
    const engine::Task<void> battleTimeout =
        battle ? BattleTimeoutAsync(battle->DelayAsync(SimpleSkeletonAnimator::EVENT_WAIT_TIMEOUT), end)
               : engine::Task<void>::Completed();
    // In a battle the delay above keeps the time, so this deadline is infinite; otherwise it is 5
    // seconds from now on the animator clock.
    const double due =
        battle ? std::numeric_limits<double>::infinity()
               : engine::Now(SimpleSkeletonAnimator::ANIMATOR_CLOCK) + SimpleSkeletonAnimator::EVENT_WAIT_TIMEOUT;
    std::function<bool()> finished = [end, graphic, state, due] {
        if (*end != WaitEnd::Pending) return true;
        // The state is compared by address, not dereferenced, so a renderer that is gone or has
        // been given another state ends the wait without touching the old one.
        if (!graphic || graphic->GetAnimationState() != state) *end = WaitEnd::FigureGone;
        else if (engine::Now(SimpleSkeletonAnimator::ANIMATOR_CLOCK) >= due) *end = WaitEnd::TimedOut;
        return *end != WaitEnd::Pending;
    };
    engine::Wait wait = engine::WaitUntilAsync(finished);
    co_await wait;

    if (*end != WaitEnd::Event) {
        const std::string what = played ? "'" + played->AnimationName() + "'" : "an empty track";
        engine::Log::Warning(owner + ": waiting for " + eventName + ", " + what + " " + Describe(*end));
    }
}
}  // namespace

engine::SkeletonGraphic* SimpleSkeletonAnimator::skeletonGraphic() {
    // The look-up is repeated while the reference is empty, so a renderer added later is still
    // found.
    if (!m_SkeletonGraphic) m_SkeletonGraphic = GetComponentInChildren<engine::SkeletonGraphic>(true);
    return m_SkeletonGraphic.Get();
}

engine::Skeleton* SimpleSkeletonAnimator::skeleton() {
    engine::SkeletonGraphic* graphic = skeletonGraphic();
    return graphic ? graphic->GetSkeleton() : nullptr;
}

engine::AnimationState* SimpleSkeletonAnimator::animationState() {
    engine::SkeletonGraphic* graphic = skeletonGraphic();
    return graphic ? graphic->GetAnimationState() : nullptr;
}

// The first config of the type decides looping and the return to Idle; a type without one plays
// once and goes back to Idle.
engine::TrackEntryPtr SimpleSkeletonAnimator::Play(AnimationType animationType, float timeScale) {
    bool loop = false;
    bool backToIdle = true;
    for (const AnimationConfig& config : m_AnimationConfigs) {
        if (config.animationType == animationType) {
            loop = config.isLoop;
            backToIdle = config.autoBackToIdle;
            break;
        }
    }
    // The figure's own idle speed multiplies the caller's scale: speed 0.8 at timeScale 2 gives
    // 1.6. Other animations take the caller's scale alone.
    const float idleScale = m_IdleAnimationSpeed * timeScale;
    engine::AnimationState* state = animationState();
    const std::string name = boost::describe::enum_to_string(animationType, "");
    try {
        // Thrown so that a missing skeleton is logged in the same place as a missing animation.
        if (!state) throw std::runtime_error("the figure has no skeleton to animate");
        engine::TrackEntryPtr entry = state->SetAnimation(MAIN_TRACK, name, loop);
        entry->SetTimeScale(animationType == AnimationType::Idle ? idleScale : timeScale);
        // Queued inside the same try: if Idle cannot be queued, the action just started is given
        // up for the fallback below.
        if (backToIdle) state->AddAnimation(MAIN_TRACK, IDLE_STATE, true, 0)->SetTimeScale(idleScale);
        return entry;
    } catch (...) {
        engine::LogCurrentException(GetGameObject()->Path() + ": cannot play " + name);
    }
    try {
        if (!state) return nullptr;
        engine::TrackEntryPtr idle = state->SetAnimation(MAIN_TRACK, IDLE_STATE, true);
        idle->SetTimeScale(idleScale);
        return idle;
    } catch (...) {
        engine::LogCurrentException(GetGameObject()->Path() + ": cannot fall back to " + IDLE_STATE);
        return nullptr;
    }
}

engine::Task<void> SimpleSkeletonAnimator::WaitForAttack(engine::SimulationContext* battle) {
    return WaitForEvent(ATTACK_EVENT, battle);
}

engine::Task<void> SimpleSkeletonAnimator::WaitForShoot(engine::SimulationContext* battle) {
    return WaitForEvent(SHOOT_EVENT, battle);
}

// Not a coroutine itself: it gathers the renderer, state, name and path now and passes them on, so
// the running wait does not use this animator.
engine::Task<void> SimpleSkeletonAnimator::WaitForEvent(const char* eventName, engine::SimulationContext* battle) {
    engine::SkeletonGraphic* graphic = skeletonGraphic();
    return WaitForEventAsync(engine::Ref<engine::SkeletonGraphic>(graphic),
                             graphic ? graphic->GetAnimationState() : nullptr, eventName, GetGameObject()->Path(),
                             battle);
}

void SimpleSkeletonAnimator::RandomIdleAnimationSpeed(RandomSource& rng) {
    // The upper end is drawn too: the half-open range is widened by one float step.
    std::uniform_real_distribution<float> speed(MIN_IDLE_SPEED, std::nextafter(MAX_IDLE_SPEED, 2.0f));
    // Rounding in the distribution can return the widened bound, so the result is capped. The new
    // speed takes effect at the next Play; an entry already on the track keeps its scale.
    m_IdleAnimationSpeed = std::fmin(speed(rng), MAX_IDLE_SPEED);
}

void SimpleSkeletonAnimator::SetFaceDirection(FaceDirection value) {
    m_FaceDirection = value;
    engine::Transform* transform = GetTransform();
    const engine::Vector3 angles = transform->LocalEulerAngles();
    // Turns about the vertical axis alone, keeping the tilt in x and z.
    transform->SetLocalEulerAngles({angles.x, value == FaceDirection::Left ? LEFT_YAW : 0.0f, angles.z});
}

AnimationType SimpleSkeletonAnimator::currentAnimation() {
    engine::AnimationState* state = animationState();
    engine::TrackEntryPtr entry = state ? state->GetCurrent(MAIN_TRACK) : nullptr;
    AnimationType type = AnimationType::Idle;
    // Relies on animations being named exactly like the enumerators, as Play does when it starts
    // them.
    if (entry && boost::describe::enum_from_string(entry->AnimationName().c_str(), type)) return type;
    return AnimationType::Idle;
}

engine::Task<void> SimpleSkeletonAnimator::SweepAimPose(engine::Vector3 from, engine::Vector3 to, float seconds,
                                                     float timeScale) {
    const engine::Vector3 toTarget = to - from;
    float angle = 0;
    // The angle is measured from straight up, 0 to 180, and ignores which side the target is on.
    // Rounding could push the ratio just past 1, where acos gives NaN, hence the clamp. Coinciding
    // points keep angle 0, the upward pose.
    if (const float length = toTarget.Magnitude(); length > 0)
        angle = std::acos(std::clamp(toTarget.y / length, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    engine::AnimationState* state = animationState();
    if (!state) co_return;
    engine::TrackEntryPtr entry = state->SetAnimation(AIM_TRACK, AIM_ANIMATION, false);
    // At scale 0 the state does not advance the entry, so its track time is whatever the tween
    // writes.
    entry->SetTimeScale(0);
    const float duration = entry->AnimationDuration();
    entry->SetTrackTime(duration / 2);
    // Both tween callbacks share this value, which starts where the entry was just placed. A level
    // target gives 90 / 180 of the duration, the middle again, so nothing moves; one 45 degrees
    // above level ends at a quarter.
    auto time = std::make_shared<float>(duration / 2);
    engine::Tween aim = engine::Tweens::To([time] { return *time; },
                                           [time, entry](float value) {
                                               *time = value;
                                               entry->SetTrackTime(value);
                                           },
                                           angle / 180.0f * duration, seconds);
    aim.SetTimeScale(timeScale).SetTarget(this);
    auto sweep = aim.AwaitCompletionAsync();
    co_await sweep;
}

}  // namespace game
