// A simulation's own clock and random source: side by side at different time scales, by hand with
// the global time stopped, reproducible from a seed, fast-forwarded with the results of stepping.
#include <string>
#include <vector>

#include "engine/async/SimulationContext.hpp"
#include "engine/async/Waits.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;

class SimulationContextTest : public testsupport::WorldTest {};

// One event with its time and a count of ticks or frames. Equality compares the double exactly, so
// two runs match only if their clocks agree to the last bit.
struct Seen {
    std::string what;
    double now;
    std::int64_t ticks;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) { return os << s.what << " @" << s.now << "#" << s.ticks; }

// Holds references across the wait, so the context and the list must both outlive the delay or the
// context must end it first.
Task<void> DelayThenNote(SimulationContext& sim, double seconds, std::vector<std::int64_t>& frames) {
    co_await sim.DelayAsync(seconds);
    frames.push_back(Time::FrameCount());
}

TEST_F(SimulationContextTest, TwoContextsRunSideBySideAtTheirOwnTimeScales) {
    SimulationContext normal(1), fast(2, 2.0);
    normal.FollowFrameLoop();
    fast.FollowFrameLoop();
    std::vector<std::int64_t> normalFrames, fastFrames;
    DelayThenNote(normal, 1, normalFrames).Forget();
    DelayThenNote(fast, 1, fastFrames).Forget();
    Step(60, 1.0f / 60.0f);
    // The fast context gains 2/60 s in each frame and reaches 1 s after 30 of them, the normal one
    // after 60.
    EXPECT_EQ(fastFrames, (std::vector<std::int64_t>{30}));
    EXPECT_EQ(normalFrames, (std::vector<std::int64_t>{60}));
    EXPECT_NEAR(fast.Now(), 2.0, 1e-6);
    EXPECT_NEAR(normal.Now(), 1.0, 1e-6);

    // Both follow the game's scaled time; a paused game pauses them.
    SetTimeScale(0);
    Step(60);
    EXPECT_NEAR(fast.Now(), 2.0, 1e-6);
    // Detached while the game is paused, so its clock stays at 1 s while the other goes from 2 to
    // 4 s in the next 60 frames.
    normal.StopFollowingFrameLoop();
    SetTimeScale(1);
    Step(60);
    EXPECT_NEAR(normal.Now(), 1.0, 1e-6);
    EXPECT_NEAR(fast.Now(), 4.0, 1e-6);
}

TEST_F(SimulationContextTest, ByHandItRunsWithTheGlobalTimeStopped) {
    SetTimeScale(0);
    SimulationContext sim(7);
    std::vector<double> ticks;
    SimulationTimer every = sim.Every(0.25, [&](std::int64_t) { ticks.push_back(sim.Now()); });
    bool done = false;
    [](SimulationContext& s, bool& d) -> Task<void> {
        co_await s.DelayAsync(1);
        d = true;
    }(sim, done)
                                             .Forget();
    // Eight steps of 0.125 s make exactly 1 s, as these fractions have no rounding error in
    // binary. The timer is due at every second step, four times in all, and the delay at the last.
    for (int i = 0; i < 8; ++i) sim.Advance(0.125);
    EXPECT_TRUE(done);
    EXPECT_EQ(ticks.size(), 4u);
    EXPECT_NEAR(ticks.back(), 1.0, 1e-9);
    EXPECT_EQ(Time::FrameCount(), 0);  // not one frame of the game ran
    EXPECT_EQ(Time::ElapsedTime(), 0);
}

TEST_F(SimulationContextTest, TheSameSeedGivesTheSameSequence) {
    SimulationContext a(42), b(42), c(43);
    for (int i = 0; i < 5; ++i) {
        // One draw from each source per round keeps the three sequences in step.
        std::uint64_t x = a.Random()();
        EXPECT_EQ(x, b.Random()());
        EXPECT_NE(x, c.Random()());
    }
}

// Timers at random periods start delays of random length: a script of a few hundred events.
std::vector<Seen> RunScript(bool fastForward, double step) {
    SimulationContext sim(2024, 1.5);
    std::vector<Seen> seen;
    auto note = [&](std::string what) { seen.push_back({std::move(what), sim.Now(), sim.Ticks()}); };
    std::vector<SimulationTimer> timers;
    for (int i = 0; i < 4; ++i) {
        double period = std::uniform_real_distribution<double>(0.7, 9.0)(sim.Random());
        // The loop variable is captured by copy because the timers fire after the loop is over;
        // the rest is captured by reference and lives until the function returns.
        timers.push_back(sim.Every(period, [&, i](std::int64_t tick) {
            note("timer " + std::to_string(i) + "." + std::to_string(tick));
            // Drawn when the timer fires, from the source all timers share. Two events in the
            // wrong order would therefore change the later delays as well and show up clearly in
            // the comparison.
            double d = std::uniform_real_distribution<double>(0.0, 3.0)(sim.Random());
            [](SimulationContext& s, double seconds, std::function<void(std::string)> n, int k) -> Task<void> {
                // A delay still pending when the context ends is cancelled and throws here, so n
                // isn't called after the run.
                co_await s.DelayAsync(seconds);
                n("delay after timer " + std::to_string(k));
            }(sim, d, note, i)
                                                                                                       .Forget();
        }));
    }
    SimulationTimer once = sim.After(33.3, [&] { note("once"); });
    std::int64_t ran = 0;
    if (fastForward) {
        ran = sim.FastForward(120, step);
    } else {
        // The margin absorbs the rounding of the summed steps: a sum that ends just below 120
        // would otherwise cause one step too many.
        for (double passed = 0; passed < 120 - 1e-9; passed += step) sim.Advance(step);
    }
    // Puts the final clock and tick count in the list, so the totals are compared as well as the
    // events.
    note("end");
    if (fastForward) {
        EXPECT_LT(ran * 2, seen.back().ticks);  // most ticks were skipped
    }
    return seen;
}

TEST_F(SimulationContextTest, FastForwardGivesTheEventsOfSteppingAtTheSameTimesAndTicks) {
    for (double step : {1.0 / 60, 1.0 / 30, 0.2}) {
        SCOPED_TRACE(step);
        std::vector<Seen> stepped = RunScript(false, step);
        // Guards against two nearly empty lists passing as equal.
        EXPECT_GT(stepped.size(), 50u);
        EXPECT_EQ(RunScript(true, step), stepped);
    }
}

TEST_F(SimulationContextTest, FollowingTheFrameLoopItSeesTheSameUnderEngineFastForward) {
    auto run = [&](bool fastForward) {
        // Both runs start from a fresh engine, so their frame numbers can be compared.
        Engine::Reset();
        SimulationContext sim(5, 3.0);
        sim.FollowFrameLoop();
        std::vector<Seen> seen;
        SimulationTimer t = sim.Every(1.1, [&](std::int64_t k) {
            seen.push_back({"tick " + std::to_string(k), sim.Now(), Time::FrameCount()});
        });
        if (fastForward) Engine::FastForward(20);
        else Engine::RunFor(20);
        return seen;
    };
    std::vector<Seen> stepped = run(false);
    // 20 s at three times the speed is 60 s of simulation, which holds 54 periods of 1.1 s.
    EXPECT_EQ(stepped.size(), 54u);
    EXPECT_EQ(run(true), stepped);
}

TEST_F(SimulationContextTest, EndingTheContextCancelsItsDelaysAndStopsItsTimers) {
    std::vector<std::string> seen;
    // The handle and the list are declared outside the scope because both are used after the
    // context is gone: the cancelled delay writes to the list as the context ends, without another
    // tick.
    SimulationTimer timer;
    {
        SimulationContext sim(1);
        timer = sim.After(1, [&] { seen.push_back("timer"); });
        [](SimulationContext& s, std::vector<std::string>& out) -> Task<void> {
            try {
                co_await s.DelayAsync(5);
                out.push_back("delay ended");
            } catch (const OperationCanceledException&) {
                out.push_back("delay cancelled");
            }
        }(sim, seen)
                                                                       .Forget();
        EXPECT_TRUE(timer.IsActive());
        // The timer and the delay each count as one.
        EXPECT_EQ(sim.PendingCount(), 2u);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"delay cancelled"}));
    EXPECT_FALSE(timer.IsActive());
}

TEST_F(SimulationContextTest, ADisposedTimerAndACancelledDelayStop) {
    SimulationContext sim(1);
    int fired = 0;
    SimulationTimer timer = sim.Every(1, [&](std::int64_t) { ++fired; });
    CancellationTokenSource cts;
    std::string outcome;
    [](SimulationContext& s, CancellationToken token, std::string& out) -> Task<void> {
        try {
            co_await s.DelayAsync(100, token);
            out = "ended";
        } catch (const OperationCanceledException&) {
            out = "cancelled at " + std::to_string(s.Ticks());
        }
    }(sim, cts.Token(), outcome)
                                                                               .Forget();
    sim.Advance(1);
    EXPECT_EQ(fired, 1);
    timer.Dispose();
    cts.Cancel();
    EXPECT_TRUE(outcome.empty());  // ends at the next tick
    sim.Advance(1);
    EXPECT_EQ(fired, 1);
    // Each Advance(1) is one tick here: the cancellation came after tick 1, so the coroutine sees
    // it at tick 2, far ahead of its 100 s.
    EXPECT_EQ(outcome, "cancelled at 2");
    EXPECT_EQ(sim.PendingCount(), 0u);
}

}  // namespace
