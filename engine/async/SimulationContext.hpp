// A simulation's own time and chance: a clock with its own time scale, a seeded random source, and
// delays and timers on that clock. A battle owns one and hands it to the battle code, so two battles
// run side by side, a battle is reproducible from its seed, and it can be simulated or benchmarked
// without the global time.
//
//   SimulationContext battle(seed);
//   battle.FollowFrameLoop();                    // each frame adds Time::DeltaTime() × TimeScale()
//   co_await battle.DelayAsync(1.5);             // 1.5 seconds of battle time
//   SimulationTimer regen = battle.Every(0.5, [&](std::int64_t) { Regenerate(); });  // ends with `regen`
//   int roll = std::uniform_int_distribution<int>(1, 100)(battle.Random());
//
//   SimulationContext sim(seed);                 // by hand, with the global time stopped:
//   sim.Advance(1.0 / 30);                       // one tick
//   sim.FastForward(600, 1.0 / 30);              // ten minutes of the same ticks, empty ones skipped
//
// The clock moves in ticks: a frame of the frame loop, or one Advance. After each tick the delays and
// timers that are due run in the order they began (a timer's period restarts its place); one begun
// during a tick runs at a later tick, never in the same one. A cancelled delay ends at the next tick.
// Destroying the context ends its pending delays cancelled (OperationCanceledException in their
// tasks) and stops its timers. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"

namespace engine {

namespace detail {
struct SimulationState;
}

class SimulationContext;

// A timer on a simulation's clock; it stops when destroyed, disposed or when its context ends.
class [[nodiscard]] SimulationTimer {
public:
    SimulationTimer() = default;
    SimulationTimer(SimulationTimer&& o) noexcept = default;
    SimulationTimer& operator=(SimulationTimer&& o) noexcept;
    ~SimulationTimer() { Dispose(); }
    void Dispose();
    bool IsActive() const;

private:
    friend class SimulationContext;
    SimulationTimer(std::weak_ptr<detail::SimulationState> state, std::uint64_t id)
        : m_State(std::move(state)), m_Id(id) {}
    std::weak_ptr<detail::SimulationState> m_State;
    std::uint64_t m_Id = 0;
};

// What `co_await context.DelayAsync(s)` waits on.
class SimulationDelay {
public:
    bool await_ready();
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(detail::Resumer::For(h));
    }
    void await_resume() const;

    SimulationDelay(std::shared_ptr<detail::SimulationState> state, double seconds, CancellationToken token)
        : m_State(std::move(state)), m_Seconds(seconds), m_Token(std::move(token)) {}
    void MarkCanceled() { m_Canceled = true; }

private:
    void Suspend(detail::Resumer r);
    std::shared_ptr<detail::SimulationState> m_State;
    double m_Seconds;
    CancellationToken m_Token;
    bool m_Canceled = false;
};

class SimulationContext {
public:
    explicit SimulationContext(std::uint64_t seed, double timeScale = 1);
    ~SimulationContext();
    SimulationContext(const SimulationContext&) = delete;
    SimulationContext& operator=(const SimulationContext&) = delete;

    double Now() const;  // seconds of this clock since the context began
    std::int64_t Ticks() const;
    double TimeScale() const;
    void SetTimeScale(double scale);  // 0 stops the clock; negative and NaN count as 0
    std::uint64_t Seed() const;
    std::mt19937_64& Random();

    // Driven by the frame loop: each frame is a tick of Time::DeltaTime() × TimeScale().
    void FollowFrameLoop();
    void StopFollowingFrameLoop();
    bool IsFollowingFrameLoop() const;

    // One tick by hand of `seconds` × TimeScale().
    void Advance(double seconds);
    // The ticks of Advance(step) until `seconds` have passed, with every tick in which nothing is
    // due only counted: the same callbacks run in the same order at the same Now() and Ticks() as
    // when stepping. Returns how many ticks ran callbacks.
    std::int64_t FastForward(double seconds, double step);
    // Now() of the earliest pending delay or timer; infinity when none.
    double NextDeadline() const;
    std::size_t PendingCount() const;

    // Ends after `seconds` of this clock; throws OperationCanceledException once `token` is
    // cancelled or the context ends.
    SimulationDelay DelayAsync(double seconds, CancellationToken token = {});
    SimulationTimer After(double seconds, std::function<void()> action);
    // Every `period` seconds (first after one period) with the tick number from 0; at most once a
    // tick, late periods are skipped, not made up.
    SimulationTimer Every(double period, std::function<void(std::int64_t)> action);

private:
    std::shared_ptr<detail::SimulationState> m_State;
};

}  // namespace engine
