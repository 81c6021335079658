// Fast-forward gives what stepping gives: the same callbacks, in the same order, at the same frame
// and the same readings of every clock, with only the frames that do nothing left out.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;

// One logged callback with the frame and the three clocks as they stood when it ran. The defaulted
// comparison is exact on the doubles, so a fast-forward that lands even a rounding error away from
// stepping fails the test.
struct Seen {
    std::string what;
    std::int64_t frame;
    double scaled, unscaled, realtime;
    bool operator==(const Seen&) const = default;
};

// Lets the test framework print readable entries when two logs differ.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << s.what << " @" << s.frame << " " << s.scaled << "/" << s.unscaled << "/" << s.realtime;
}

class Recorder {
public:
    void operator()(std::string what) {
        m_Seen.push_back({std::move(what), Time::FrameCount(), Time::ElapsedTime(), Time::UnscaledTime(),
                          Time::RealtimeSinceStartup()});
    }
    const std::vector<Seen>& Log() const { return m_Seen; }

private:
    std::vector<Seen> m_Seen;
};

class Doomed final : public Component {
public:
    // Must be set before the object dies, since OnDestroy dereferences it unconditionally.
    Recorder* rec = nullptr;

protected:
    void OnDestroy() override { (*rec)("destroyed"); }
};

// Overrides no hook, so it gives the engine nothing to call in a frame.
class Plain final : public Component {};

class Counter final : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Thirty seconds of delays on every clock, timers, a tween, time-scale changes, a cancellation, a
// time-out, a delayed destruction and a condition polled for a while.
struct Script {
    // The coroutines, timers and tween hold references to these members or to the script itself,
    // so a Script must stay at one address and outlive the run it started.
    Recorder rec;
    float tweened = 0;
    bool flag = false;
    std::vector<Disposable> timers;
    CancellationTokenSource cts;
    // Nothing ever cancels this source, so the wait on its token can end only through the
    // time-out.
    CancellationTokenSource never;

    void Start() {
        // The lambda takes its data as parameters instead of captures. The closure is a temporary
        // that is gone after this statement, while parameters live in the coroutine frame, so a
        // capture would dangle after the first suspension.
        [](Recorder& r) -> Task<void> {
            co_await DelayScaledAsync(0.5f);
            r("scaled 0.5");
            co_await DelayUnscaledAsync(1.25f);
            r("unscaled 1.25");
            co_await DelayFramesAsync(3);
            r("3 frames");
            co_await DelayRealtimeAsync(2.0f);
            r("realtime 2");
        }(rec)
                               .Forget();
        [](Recorder& r, const bool& f) -> Task<void> {
            co_await DelayScaledAsync(20);
            r("until begins");
            // Begins at 20 scaled seconds, and the timer below sets the flag at 21.3, so the
            // condition is polled in every frame between the two and none of those can be skipped.
            co_await WaitUntilAsync([&f] { return f; });
            r("until ends");
        }(rec, flag)
                                              .Forget();
        timers.push_back(Timer::Once(TimeKind::Scaled, 21.3f, [this] { flag = true; }));
        timers.push_back(Timer::Every(TimeKind::Unscaled, 0.7f, [this](std::int64_t tick) {
            // The timer goes on for the whole run, but only ticks 0 to 5 are logged, which keeps
            // the log at a fixed length for every frame delta.
            if (tick < 6) rec("tick " + std::to_string(tick));
        }));
        Tweens::To([this] { return tweened; }, [this](float v) { tweened = v; }, 1.0f, 2.0f)
            .SetDelay(4)
            .OnStart([this] { rec("tween starts"); })
            .OnComplete([this] { rec("tween ends at " + std::to_string(tweened)); });
        timers.push_back(Timer::Once(TimeKind::Unscaled, 6, [this] {
            // Changing the scale moves every pending scaled deadline relative to the other clocks.
            // Scaled time is about 6 here, about 9 at 12 unscaled seconds, and then runs at double
            // speed to about 45 by the end of the run.
            Time::SetTimeScale(0.5f);
            rec("scale 0.5");
        }));
        timers.push_back(Timer::Once(TimeKind::Unscaled, 12, [this] {
            Time::SetTimeScale(2);
            rec("scale 2");
        }));
        // Nine scaled seconds fall at about 12 unscaled ones, right around the change to scale 2.
        // The cancelled delay of 100 could not end within the run by itself.
        cts.CancelAfter(9, TimeKind::Scaled);
        [](Recorder& r, CancellationToken token) -> Task<void> {
            try {
                co_await DelayScaledAsync(100, token);
                r("not cancelled");
            } catch (const OperationCanceledException&) {
                r("cancelled");
            }
        }(rec, cts.Token())
                                                        .Forget();
        [](Recorder& r, CancellationToken token) -> Task<void> {
            try {
                co_await TimeoutAsync(static_cast<Task<void>>(WaitUntilCanceledAsync(token)), 15, TimeKind::Realtime);
            } catch (const TimeoutException&) {
                r("timed out");
            }
        }(rec, never.Token())
                                                        .Forget();
        GameObject* doomed = GameObject::Create("Doomed");
        doomed->AddComponent<Doomed>()->rec = &rec;
        // Counted in scaled time, so at half speed from second 6 on, the 7.5 seconds are reached
        // at about 9 unscaled seconds.
        Object::Destroy(doomed, 7.5f);
    }
};

struct FastForwardCase {
    float frame;
};

class FastForwardTest : public testsupport::WorldTest, public ::testing::WithParamInterface<FastForwardCase> {};

TEST_P(FastForwardTest, GivesTheCallbacksOfSteppingInOrderAtTheSameFramesAndTimes) {
    const float dt = GetParam().frame;
    Script stepped;
    stepped.Start();
    Engine::RunFor(30, dt);
    stepped.rec("end");
    // A copy, taken before the reset, so nothing that the teardown may still log can alter the
    // expected list.
    const std::vector<Seen> expected = stepped.rec.Log();

    // Puts the clocks and the world back to the start, so both runs begin alike. The first script
    // stays in scope because its timers and coroutines refer to it.
    Engine::Reset();
    Script jumped;
    jumped.Start();
    Engine::FastForwardResult r = Engine::FastForward(30, dt);
    jumped.rec("end");

    EXPECT_EQ(jumped.rec.Log(), expected);
    // Four chained delays, two lines around the condition, six ticks, two for the tween, two scale
    // changes, one each for the cancellation, time-out and destruction, and the closing "end" make
    // 20. Without this check two equally incomplete logs would pass.
    ASSERT_EQ(expected.size(), 20u);  // every event of the script happened
    EXPECT_EQ(jumped.tweened, stepped.tweened);
    EXPECT_GT(r.skipped, r.stepped);  // the point of it: most frames did nothing
    // Each frame is either run or skipped, and "end" was logged at the last one, so its frame
    // number is the total.
    EXPECT_EQ(r.skipped + r.stepped, expected.back().frame);
}

// From 1800 frames down to 120 for the same 30 seconds. The coarse deltas make more callbacks fall
// into one frame, where their order matters most.
INSTANTIATE_TEST_SUITE_P(FrameDeltas, FastForwardTest,
                         ::testing::Values(FastForwardCase{1.0f / 60.0f}, FastForwardCase{1.0f / 30.0f},
                                           FastForwardCase{0.1f}, FastForwardCase{0.25f}));

class FastForwardFramesTest : public testsupport::WorldTest {};

TEST_F(FastForwardFramesTest, PerFrameWorkStillGetsEveryFrame) {
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    Engine::FastForwardResult r = Engine::FastForward(1, 1.0f / 60.0f);
    EXPECT_EQ(counter->updates, 60);
    EXPECT_EQ(r.stepped, 60);
    EXPECT_EQ(r.skipped, 0);

    // Disabled, its Update is not called, so the frames can go.
    counter->SetEnabled(false);
    r = Engine::FastForward(1, 1.0f / 60.0f);
    EXPECT_EQ(counter->updates, 60);
    EXPECT_EQ(r.stepped + r.skipped, 60);
    // Disabling may cost one frame in which the engine finds that nothing is left to call.
    EXPECT_LE(r.stepped, 1);
}

TEST_F(FastForwardFramesTest, AHookLessComponentNeedsOnlyItsFirstFrame) {
    GameObject::Create("Plain")->AddComponent<Plain>();
    // Two seconds in steps of 0.5 are four frames: one run and three skipped.
    Engine::FastForwardResult r = Engine::FastForward(2, 0.5f);
    EXPECT_EQ(r.stepped, 1);  // Start and the first Update find nothing of its own
    EXPECT_EQ(r.skipped, 3);
}

TEST_F(FastForwardFramesTest, APolledConditionIsAskedEveryFrame) {
    int asked = 0;
    [](int& n) -> Task<void> { co_await WaitUntilAsync([&n] { return ++n >= 30; }); }(asked).Forget();
    Engine::FastForwardResult r = Engine::FastForward(1, 1.0f / 60.0f);
    EXPECT_EQ(asked, 30);  // once at the call, then once a frame until true
    // The call itself asks once, so the 30th answer comes in frame 29. The other 31 of the 60
    // frames have nothing to poll.
    EXPECT_EQ(r.stepped, 29);
    EXPECT_EQ(r.skipped, 31);
}

}  // namespace
