// The animator of one figure drawn in the user interface: plays an AnimationType on track 0 at the
// caller's time scale, returns to idle by the figure's settings, waits for the hit or shot event and
// turns the figure left or right.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Skeleton.hpp"
#include "engine/async/SimulationContext.hpp"
#include "engine/async/Task.hpp"
#include "engine/async/TimeKind.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "game/battle/view/AnimationType.hpp"
#include "game/battle/view/FaceDirection.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace game {

class SimpleSkeletonAnimator : public engine::Component {
public:
    static constexpr const char* ATTACK_EVENT = "OnAttack";
    static constexpr const char* SHOOT_EVENT = "OnShoot";
    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr const char* AIM_ANIMATION = "Aim";
    static constexpr int AIM_TRACK = 1;
    // A wait whose event never comes ends after this many seconds of the battle's clock, or of
    // ANIMATOR_CLOCK for a figure outside a battle.
    static constexpr float EVENT_WAIT_TIMEOUT = 5.0f;
    static constexpr engine::TimeKind ANIMATOR_CLOCK = engine::TimeKind::Scaled;

    // Starts the animation on track 0, replacing what plays there, and queues Idle behind it unless the
    // figure's settings say otherwise. An animation the skeleton lacks is logged and Idle plays instead;
    // null only when not even Idle can play.
    engine::TrackEntryPtr Play(AnimationType animationType, float timeScale = 1);
    // Complete on a frame after "OnAttack" / "OnShoot" fired on any track, or, without the event, after
    // the played entry ends, is replaced or is cleared, the figure or the battle goes away, or the
    // fail-safe time-out; each of those is logged. `battle` is only read when the wait begins.
    engine::Task<void> WaitForAttack(engine::SimulationContext* battle = nullptr);
    engine::Task<void> WaitForShoot(engine::SimulationContext* battle = nullptr);
    // Freezes "Aim" on AIM_TRACK at its middle and sweeps it in `seconds` to the angle from `from` toward
    // `to`: the animation is a pose strip from straight up (time 0) to straight down (its end). Complete
    // at once without a skeleton.
    engine::Task<void> SweepAimPose(engine::Vector3 from, engine::Vector3 to, float seconds, float timeScale);
    // A uniform speed of [0.5, 1.2] for Idle, so that idle figures do not move in step.
    void RandomIdleAnimationSpeed(RandomSource& rng = DefaultRandom());

    // The renderer on this object or a child (inactive ones too), found once and kept.
    engine::SkeletonGraphic* skeletonGraphic();
    engine::Skeleton* skeleton();
    engine::AnimationState* animationState();
    FaceDirection faceDirection() const { return m_FaceDirection; }
    void SetFaceDirection(FaceDirection value);
    // Idle when track 0 is empty or plays an animation that is no AnimationType name.
    AnimationType currentAnimation();
    float idleAnimationSpeed() const { return m_IdleAnimationSpeed; }
    void SetIdleAnimationSpeed(float speed) { m_IdleAnimationSpeed = speed; }

    std::vector<AnimationConfig> m_AnimationConfigs;  // set on the figure asset
    engine::Ref<engine::SkeletonGraphic> m_SkeletonGraphic;
    FaceDirection m_FaceDirection = FaceDirection::Right;

private:
    engine::Task<void> WaitForEvent(const char* eventName, engine::SimulationContext* battle);
    float m_IdleAnimationSpeed = 1;
};

}  // namespace game
