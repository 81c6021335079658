// Frames a second with 10,000 live tweens of floats and vectors.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/tween/Tween.hpp"

namespace {

void BM_UpdateLiveTweens(benchmark::State& state) {
    engine::Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    std::vector<float> floats(count / 2);
    std::vector<engine::Vector3> vectors(count - count / 2);
    for (auto& f : floats)
        engine::Tweens::To([&f] { return f; }, [&f](float v) { f = v; }, 1.0f, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    for (auto& v : vectors)
        engine::Tweens::To([&v] { return v; }, [&v](engine::Vector3 x) { v = x; }, engine::Vector3{1, 2, 3}, 1.0f)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Restart);
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.counters["tween updates/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
    engine::Engine::Reset();
}
BENCHMARK(BM_UpdateLiveTweens)->Arg(10000);

}  // namespace
