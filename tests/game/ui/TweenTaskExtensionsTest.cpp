/*
 * Runs short tweens against a simulated clock and checks the task wrapped around them: it
 * completes, as a success, whether the tween ends, is killed or is paused. A tween that is already
 * dead still takes one update to complete its task.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/ui/TweenTaskExtensions.hpp"
#include "tests/support/World.hpp"

using engine::Tween;
using game::TweenTaskExtensions;

namespace {

class TweenTaskExtensionsTest : public testsupport::WorldTest {
protected:
    float value = 0;
    // The getter and setter work on value, so a linear one-second tween leaves value at the
    // seconds elapsed. Both capture the fixture, which must outlive the tween.
    Tween MakeTween(float duration) {
        return engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration)
            .SetEase(engine::Ease::Linear);
    }
};

TEST_F(TweenTaskExtensionsTest, CompletesWhenTheTweenStopsPlaying) {
    // Each way a tween stops: it ends, it is killed, it is paused.
    const std::function<void(Tween&)> stops[] = {
        [](Tween&) {},
        [](Tween& t) { t.Kill(); },
        [](Tween& t) { t.Pause(); },
    };
    for (const auto& stop : stops) {
        value = 0;
        Tween tween = MakeTween(1);
        auto task = TweenTaskExtensions::ToTask(tween);
        RunFor(0.5);
        EXPECT_FALSE(task.IsDone());
        stop(tween);
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, 1));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // Ends the paused tween as well, so it does not hold on to value into the next round.
        tween.Kill();
    }
}

TEST_F(TweenTaskExtensionsTest, StoppedOrAbsentTweenCompletesAtTheNextUpdate) {
    Tween killed = MakeTween(1);
    killed.Kill();
    for (Tween tween : {killed, Tween()}) {
        auto task = TweenTaskExtensions::ToTask(tween);
        EXPECT_FALSE(task.IsDone());
        Step();
        EXPECT_TRUE(task.IsDone());
    }
}

TEST_F(TweenTaskExtensionsTest, SetTimeScaleSpeedsTheTweenAndChains) {
    Tween tween = MakeTween(1);
    Tween& chained = TweenTaskExtensions::SetTimeScale(tween, 2);
    EXPECT_EQ(&chained, &tween);
    auto task = TweenTaskExtensions::ToTask(tween);
    // At scale 2 the tween needs 0.5 s; unscaled it would stand at 0.6 here.
    RunFor(0.6);
    EXPECT_TRUE(task.IsDone());
    EXPECT_FLOAT_EQ(value, 1);
}

}  // namespace
