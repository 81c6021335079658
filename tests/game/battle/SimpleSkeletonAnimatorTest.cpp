/*
 * Drives a skeleton animator over a small hand-made skeleton whose animation lengths and event
 * times are known, stepping the world in fixed frames so that switches and waits can be timed. The
 * fixture puts the animator on a figure and the skeleton graphic on its child, and the tests read
 * the outcome from track 0 of the graphic's animation state. A test of a wait plays an animation
 * first, takes the wait's task, and then steps frames until it is done. A wait that ends without
 * its event still completes successfully and leaves the reason in the log.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/Skeleton.hpp"
#include "engine/async/SimulationContext.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "tests/support/World.hpp"

namespace {
using game::AnimationType;
using game::FaceDirection;
using game::SimpleSkeletonAnimator;

// Seconds per stepped frame. The narrowest timing tolerance below is 0.015 s, so a wait may come
// one frame late but not two.
constexpr float FRAME = 0.01f;

// Lengths and event times are in seconds at time scale 1, and the run times in the tests are
// worked out from them. Two gaps are needed as well: there is no DoubleShoot animation, and Attack
// carries no OnShoot event.
std::shared_ptr<engine::SkeletonData> MakeFigureData() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddBone("root", -1, 0, 0);
    data->AddAnimation("Idle", 1.0f);
    data->AddAnimation("Attack", 1.0f, {{"OnAttack", 0.4f}});
    data->AddAnimation("Shoot", 0.8f, {{"OnShoot", 0.3f}});
    data->AddAnimation("Hurt", 0.3f);
    data->AddAnimation("Move", 0.5f);
    data->AddAnimation("Dance", 2.0f);  // no AnimationType has this name
    return data;
}

class SimpleSkeletonAnimatorTest : public testsupport::WorldTest {
protected:
    // The animator is added before its graphic exists, so it has to find the renderer later than
    // at its own creation.
    void SetUp() override {
        WorldTest::SetUp();
        figure = engine::GameObject::Create("Figure");
        animator = figure->AddComponent<SimpleSkeletonAnimator>();
        graphic = engine::GameObject::Create("Skeleton", figure)->AddComponent<engine::SkeletonGraphic>();
        graphic->Initialize(MakeFigureData());
    }
    engine::AnimationState& State() { return *graphic->GetAnimationState(); }
    engine::TrackEntryPtr Current() { return State().GetCurrent(0); }
    // Steps until the task is done; the unscaled seconds it took.
    double SecondsUntilDone(const engine::Task<void>& task, double maxSeconds = 10) {
        // The unscaled clock is used so that the result stays in real seconds whatever the game's
        // time scale or a battle's speed.
        const double start = engine::Time::UnscaledTime();
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, maxSeconds, FRAME));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return engine::Time::UnscaledTime() - start;
    }

    engine::GameObject* figure = nullptr;
    SimpleSkeletonAnimator* animator = nullptr;
    engine::SkeletonGraphic* graphic = nullptr;
};

TEST_F(SimpleSkeletonAnimatorTest, PlayOnceThenIdleAtTheCallersTimeScale) {
    animator->SetIdleAnimationSpeed(0.8f);
    engine::TrackEntryPtr attack = animator->Play(AnimationType::Attack, 1.5f);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->AnimationName(), "Attack");
    EXPECT_FALSE(attack->Loop());
    EXPECT_EQ(attack->TimeScale(), 1.5f);
    EXPECT_EQ(animator->currentAnimation(), AnimationType::Attack);

    RunFor(0.6, FRAME);  // 0.9 s of the 1 s animation
    EXPECT_EQ(Current(), attack);
    // Now 0.7 s at speed 1.5 make 1.05 s, just past the end of the 1 s Attack, so Idle has taken
    // over.
    RunFor(0.1, FRAME);
    ASSERT_NE(Current(), attack);
    EXPECT_EQ(Current()->AnimationName(), "Idle");
    EXPECT_TRUE(Current()->Loop());
    // The idle speed and the speed given to Play multiply, here to 1.2, while Attack above ran at
    // the plain 1.5.
    EXPECT_EQ(Current()->TimeScale(), 0.8f * 1.5f);
    EXPECT_EQ(animator->currentAnimation(), AnimationType::Idle);

    // Idle itself plays once at the idle speed and is followed by a looping Idle: no break.
    engine::TrackEntryPtr idle = animator->Play(AnimationType::Idle, 2);
    EXPECT_FALSE(idle->Loop());
    EXPECT_EQ(idle->TimeScale(), 0.8f * 2);
    // At speed 1.6 the 1 s Idle lasts 0.625 s, so 0.7 s reaches the looping entry. The name stays
    // the same; only the entry and its loop flag show the change.
    RunFor(0.7, FRAME);
    EXPECT_NE(Current(), idle);
    EXPECT_EQ(Current()->AnimationName(), "Idle");
    EXPECT_TRUE(Current()->Loop());
    EXPECT_EQ(Current()->TimeScale(), 0.8f * 2);
}

TEST_F(SimpleSkeletonAnimatorTest, TheFirstConfigOfATypeDecidesLoopAndReturnToIdle) {
    // A record holds the type, whether it loops, and whether it returns to idle. If the last Move
    // record won, Move would not loop and Idle would follow after 0.5 s, failing both checks on
    // it.
    animator->m_AnimationConfigs = {
        {AnimationType::Move, true, false},
        {AnimationType::Hurt, true, true},
        {AnimationType::Move, false, true},  // shadowed by the first Move record
    };
    engine::TrackEntryPtr move = animator->Play(AnimationType::Move, 1);
    EXPECT_TRUE(move->Loop());
    // Ten play-throughs of the 0.5 s Move, enough to show that nothing ends it.
    RunFor(5, FRAME);
    EXPECT_EQ(Current(), move);  // walks until the next Play

    engine::TrackEntryPtr hurt = animator->Play(AnimationType::Hurt, 1);
    EXPECT_TRUE(hurt->Loop());
    // Hurt lasts 0.3 s: 0.25 s is still inside the first play-through and 0.35 s is past it. The
    // loop flag does not keep it going, because the record also asks for the return to idle.
    RunFor(0.25, FRAME);
    EXPECT_EQ(Current(), hurt);
    RunFor(0.1, FRAME);  // one play-through, then idle
    EXPECT_EQ(Current()->AnimationName(), "Idle");
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SimpleSkeletonAnimatorTest, AnAnimationTheSkeletonLacksIdlesInstead) {
    animator->SetIdleAnimationSpeed(0.5f);
    engine::TrackEntryPtr entry = animator->Play(AnimationType::DoubleShoot, 3);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AnimationName(), "Idle");
    EXPECT_TRUE(entry->Loop());
    // The fallback combines both speeds like an ordinary Idle: 0.5 * 3 = 1.5.
    EXPECT_EQ(entry->TimeScale(), 1.5f);
    EXPECT_EQ(Current(), entry);
    // The lacking animation is reported in the log as one exception that names it, while Play
    // itself returns a usable entry.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("DoubleShoot"));
}

TEST_F(SimpleSkeletonAnimatorTest, CurrentAnimationIsIdleUnlessTrackZeroPlaysAnAnimationTypeName) {
    EXPECT_EQ(animator->currentAnimation(), AnimationType::Idle);  // empty track
    animator->Play(AnimationType::Shoot);
    EXPECT_EQ(animator->currentAnimation(), AnimationType::Shoot);
    // This sets the track behind the animator's back. The current animation therefore has to be
    // read from the name on the track, not remembered from the last Play.
    State().SetAnimation(0, "Dance", true);
    EXPECT_EQ(animator->currentAnimation(), AnimationType::Idle);
    State().ClearTrack(0);
    EXPECT_EQ(animator->currentAnimation(), AnimationType::Idle);
}

TEST_F(SimpleSkeletonAnimatorTest, TheRendererIsFoundOnceAmongInactiveChildren) {
    auto* other = engine::GameObject::Create("Other");
    auto* otherAnimator = other->AddComponent<SimpleSkeletonAnimator>();
    auto* hidden = engine::GameObject::Create("Hidden", other);
    hidden->SetActive(false);
    auto* hiddenGraphic = hidden->AddComponent<engine::SkeletonGraphic>();
    hiddenGraphic->Initialize(MakeFigureData());
    // This access makes the lookup, and it must take in children that are inactive. The result is
    // then kept, as the check after the second renderer shows.
    EXPECT_EQ(otherAnimator->skeletonGraphic(), hiddenGraphic);
    EXPECT_EQ(otherAnimator->skeleton(), hiddenGraphic->GetSkeleton());
    EXPECT_EQ(otherAnimator->animationState(), hiddenGraphic->GetAnimationState());
    // A second renderer added later does not replace the one found.
    other->AddComponent<engine::SkeletonGraphic>()->Initialize(MakeFigureData());
    EXPECT_EQ(otherAnimator->skeletonGraphic(), hiddenGraphic);
}

TEST_F(SimpleSkeletonAnimatorTest, FaceDirectionIsSetNotToggled) {
    // The tilt on x and z is there to show that turning the figure changes y alone.
    figure->GetTransform()->SetLocalEulerAngles({10, 0, 20});
    EXPECT_EQ(animator->faceDirection(), FaceDirection::Right);
    // The second pass catches a toggle: setting Left again must leave y at 180, where a toggle
    // would turn it back to 0.
    for (int i = 0; i < 2; ++i) {
        animator->SetFaceDirection(FaceDirection::Left);
        const engine::Vector3 e = figure->GetTransform()->LocalEulerAngles();
        EXPECT_NEAR(e.x, 10, 1e-3);
        EXPECT_NEAR(e.y, 180, 1e-3);
        EXPECT_NEAR(e.z, 20, 1e-3);
    }
    EXPECT_EQ(animator->faceDirection(), FaceDirection::Left);
    animator->SetFaceDirection(FaceDirection::Right);
    const engine::Vector3 e = figure->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(e.y, 0, 1e-3);
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_EQ(figure->GetTransform()->LocalScale().x, 1);  // mirrored by turning, not by scale

    EXPECT_EQ(game::FaceDirectionExtensions::Reverse(FaceDirection::Right), FaceDirection::Left);
    EXPECT_EQ(game::FaceDirectionExtensions::Reverse(FaceDirection::Left), FaceDirection::Right);
    // A value outside the enumeration reverses to Left, just as Right does.
    EXPECT_EQ(game::FaceDirectionExtensions::Reverse(static_cast<FaceDirection>(7)), FaceDirection::Left);
}

TEST_F(SimpleSkeletonAnimatorTest, RandomIdleSpeedsStayWithinTheirRange) {
    // Both start values lie outside the range of 0.5 to 1.2, on the far side, so the first draw
    // within it replaces them both.
    float lowest = 2;
    float highest = 0;
    for (int i = 0; i < 20000; ++i) {
        animator->RandomIdleAnimationSpeed(rng);
        lowest = std::min(lowest, animator->idleAnimationSpeed());
        highest = std::max(highest, animator->idleAnimationSpeed());
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 1.2f);
    // These two checks show that the draws reach the ends. With an even spread over a width of
    // 0.7, about one draw in 70 falls in the outer 0.01, so 20000 draws leave practically no
    // chance of missing it.
    EXPECT_LT(lowest, 0.51f);
    EXPECT_GT(highest, 1.19f);
}

TEST_F(SimpleSkeletonAnimatorTest, WaitsCompleteWhenPolledAfterTheirEvent) {
    animator->Play(AnimationType::Attack, 2);
    engine::Task<void> attack = animator->WaitForAttack();
    // The start values of this and the next variable make the checks below fail if OnAttack is
    // never raised.
    std::int64_t eventFrame = -1;
    bool doneInsideTheEvent = true;
    [[maybe_unused]] const auto subscription =
        State().eventRaised.AddListener([&](engine::TrackEntry&, const engine::SkeletonEvent& e) {
            if (eventFrame >= 0 || e.name != "OnAttack") return;
            eventFrame = engine::Time::FrameCount();
            doneInsideTheEvent = attack.IsDone();
        });
    EXPECT_FALSE(attack.IsDone());
    EXPECT_NEAR(SecondsUntilDone(attack), 0.2, 0.015);  // 0.4 s into the animation at speed 2
    EXPECT_EQ(engine::Time::FrameCount(), eventFrame);  // resumed by the same frame's poll, not inside the event
    EXPECT_FALSE(doneInsideTheEvent);

    animator->Play(AnimationType::Shoot, 1);
    // Speed 1 here, so the event comes at its plain 0.3 s.
    EXPECT_NEAR(SecondsUntilDone(animator->WaitForShoot()), 0.3, 0.03);
    EXPECT_EQ(log.ErrorCount() + log.Count(engine::LogType::Warning), 0);
}

TEST_F(SimpleSkeletonAnimatorTest, WaitsWithoutTheirEventEndWithThePlayedEntryAndSayWhy) {
    // Played through: Attack carries no shot.
    animator->Play(AnimationType::Attack, 1);
    // The wait ends with the 1 s animation itself and does not hold on until the fail-safe
    // time-out.
    EXPECT_NEAR(SecondsUntilDone(animator->WaitForShoot()), 1.0, 0.03);
    EXPECT_TRUE(log.Contains("waiting for OnShoot, 'Attack' played through without it"));

    // Replaced: a hit taken meanwhile plays Hurt.
    animator->Play(AnimationType::Attack, 1);
    engine::Task<void> replaced = animator->WaitForAttack();
    // One frame passes first, so that Hurt replaces Attack in the middle of the wait.
    Step(1, FRAME);
    animator->Play(AnimationType::Hurt, 1);
    // The wait ends within a few frames of the replacement, well before the 0.3 s Hurt is over.
    EXPECT_LT(SecondsUntilDone(replaced), 0.05);
    EXPECT_TRUE(log.Contains("'Attack' was replaced before it"));

    // Interrupted: the track is cleared.
    animator->Play(AnimationType::Shoot, 1);
    engine::Task<void> cleared = animator->WaitForShoot();
    // An emptied track is told apart from one with another entry on it: the log says interrupted,
    // not replaced.
    State().ClearTracks();
    EXPECT_LT(SecondsUntilDone(cleared), 0.05);
    EXPECT_TRUE(log.Contains("'Shoot' was interrupted before it"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SimpleSkeletonAnimatorTest, AStalledFigureEndsItsWaitAfterTheFailSafeTimeOut) {
    animator->Play(AnimationType::Attack, 1);
    // With its time standing still, Attack neither reaches OnAttack nor plays through, which
    // leaves the time-out as the only way out.
    graphic->SetEnabled(false);  // the skeleton no longer advances
    engine::Task<void> stalled = animator->WaitForAttack();
    // Stops 0.1 s short of the time-out. With the limit of 0.2 s below, the wait has to end within
    // 0.1 s on either side of it.
    RunFor(SimpleSkeletonAnimator::EVENT_WAIT_TIMEOUT - 0.1, FRAME);
    EXPECT_FALSE(stalled.IsDone());
    EXPECT_LT(SecondsUntilDone(stalled), 0.2);
    EXPECT_TRUE(log.Contains("did not raise it within the fail-safe time-out"));

    // The time-out counts game time: it stands still while the game is paused.
    engine::Task<void> paused = animator->WaitForAttack();
    SetTimeScale(0);
    RunFor(SimpleSkeletonAnimator::EVENT_WAIT_TIMEOUT * 2, FRAME);
    EXPECT_FALSE(paused.IsDone());
    SetTimeScale(1);
    // The pause used up none of the time-out, so nearly all of it may still be left to run once
    // the game resumes.
    EXPECT_LT(SecondsUntilDone(paused), SimpleSkeletonAnimator::EVENT_WAIT_TIMEOUT + 0.1);
}

TEST_F(SimpleSkeletonAnimatorTest, AWaitEndsWhenItsFigureGoesAway) {
    animator->Play(AnimationType::Attack, 1);
    engine::Task<void> wait = animator->WaitForAttack();
    // The task outlives the component it came from, so it must notice the loss and complete
    // instead of waiting for an event that can no longer come.
    engine::Object::Destroy(figure);
    EXPECT_LT(SecondsUntilDone(wait), 0.05);
    EXPECT_TRUE(log.Contains("lost its figure before it"));
}

TEST_F(SimpleSkeletonAnimatorTest, AFigureWithoutASkeletonLogsAndDoesNotStall) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<SimpleSkeletonAnimator>();
    EXPECT_EQ(bare->Play(AnimationType::Attack, 1), nullptr);
    EXPECT_EQ(bare->currentAnimation(), AnimationType::Idle);
    engine::Task<void> wait = bare->WaitForAttack();
    // Already complete on return, without a frame being stepped, so a caller that awaits a figure
    // with no skeleton is not held up.
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_GE(log.ErrorCount(), 2);
}

}  // namespace

namespace {

TEST_F(SimpleSkeletonAnimatorTest, InABattleTheTimeOutCountsTheBattlesClock) {
    auto battle = std::make_unique<engine::SimulationContext>(7, 2.0);  // the battle runs at double speed
    battle->FollowFrameLoop();
    animator->Play(AnimationType::Attack, 2);
    graphic->SetEnabled(false);
    engine::Task<void> stalled = animator->WaitForAttack(battle.get());
    // The time-out is counted in battle seconds. At double speed they pass twice as fast, so half
    // the time-out goes by in real seconds.
    EXPECT_NEAR(SecondsUntilDone(stalled), SimpleSkeletonAnimator::EVENT_WAIT_TIMEOUT / 2, 0.05);
    EXPECT_TRUE(log.Contains("did not raise it within the fail-safe time-out"));

    // A battle that ends while a figure waits releases the wait.
    engine::Task<void> orphaned = animator->WaitForAttack(battle.get());
    Step(1, FRAME);
    // The wait was given a plain pointer to the battle and does not keep it alive, so it has to
    // notice the battle's end by itself.
    battle.reset();
    EXPECT_LT(SecondsUntilDone(orphaned), 0.05);
    EXPECT_TRUE(log.Contains("lost its battle before it"));
    // Neither the time-out nor the lost battle counts as an error in the log.
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
