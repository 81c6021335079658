// Ten minutes of scripted timers, delays and tweens under the hand-driven clock: fast-forwarded from
// deadline to deadline against stepping every frame, in simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/core/Engine.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"

namespace {

constexpr double SESSION_SECONDS = 600;

// Each actor waits a while, then tweens a value and waits for the tween to end, over and over.
engine::Task<void> Actor(std::mt19937& rng, float& value) {
    std::uniform_real_distribution<float> pause(0.5f, 5.0f), length(0.2f, 2.0f);
    for (;;) {
        co_await engine::DelayScaledAsync(pause(rng));
        co_await engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, value + 1,
                                    length(rng))
            .AwaitCompletionAsync();
    }
}

struct Session {
    std::mt19937 rng{20260101u};
    std::vector<float> values;
    std::vector<engine::Disposable> timers;
    long ticks = 0;

    // `actors` actors and a tenth as many interval timers (of 1 to 10 s).
    explicit Session(int actors) : values(static_cast<std::size_t>(actors)) {
        for (auto& v : values) Actor(rng, v).Forget();
        std::uniform_real_distribution<float> period(1.0f, 10.0f);
        for (int i = 0; i < std::max(1, actors / 10); ++i)
            timers.push_back(
                engine::Timer::Every(engine::TimeKind::Scaled, period(rng), [this](std::int64_t) { ++ticks; }));
    }
};

void Report(benchmark::State& state, const Session& s) {
    state.counters["simulated s/wall s"] =
        benchmark::Counter(SESSION_SECONDS, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["timer ticks"] = static_cast<double>(s.ticks);
}

void BM_FastForwardTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine::Reset();
        Session session(static_cast<int>(state.range(0)));
        auto r = engine::Engine::FastForward(SESSION_SECONDS);
        state.counters["frames run"] = static_cast<double>(r.stepped);
        state.counters["frames skipped"] = static_cast<double>(r.skipped);
        Report(state, session);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_FastForwardTenMinutes)->Arg(1)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_StepTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine::Reset();
        Session session(static_cast<int>(state.range(0)));
        engine::Engine::RunFor(SESSION_SECONDS);
        Report(state, session);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_StepTenMinutes)->Arg(1)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
