// Tasks resumed per second with 10,000 live tasks each waiting a frame at a time.
#include <benchmark/benchmark.h>

#include "engine/async/Waits.hpp"
#include "engine/core/Engine.hpp"

namespace {

engine::Task<void> Loop(const bool& stop, long& resumes) {
    while (!stop) {
        co_await engine::NextFrameAsync();
        ++resumes;
    }
}

void BM_ResumeLiveTasks(benchmark::State& state) {
    engine::Engine::Reset();
    bool stop = false;
    long resumes = 0;
    const int tasks = static_cast<int>(state.range(0));
    for (int i = 0; i < tasks; ++i) Loop(stop, resumes).Forget();
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.counters["resumes/s"] = benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate);
    stop = true;
    engine::Engine::Step(1.0f / 60.0f);
    engine::Engine::Reset();
}
BENCHMARK(BM_ResumeLiveTasks)->Arg(10000);

void BM_DelayedTasks(benchmark::State& state) {
    // Most tasks wait on a delay, so a frame mostly polls.
    engine::Engine::Reset();
    bool stop = false;
    long resumes = 0;
    for (int i = 0; i < 10000; ++i)
        [](const bool& s, long& r, float d) -> engine::Task<void> {
            while (!s) {
                co_await engine::DelayScaledAsync(d);
                ++r;
            }
        }(stop, resumes, 0.1f + (i % 100) * 0.01f)
                                                   .Forget();
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.counters["resumes/s"] = benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate);
    engine::Engine::Reset();
}
BENCHMARK(BM_DelayedTasks);

}  // namespace
