// Frames a second with live tweens of floats and vectors, against the floor: a plain loop that
// eases the same values and calls the same setters.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/tween/Tween.hpp"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

void Rates(benchmark::State& state, int count) {
    const double updates = static_cast<double>(state.iterations()) * count;
    state.counters["tween updates/s"] = benchmark::Counter(updates, benchmark::Counter::kIsRate);
    state.counters["ns/update"] =
        benchmark::Counter(updates * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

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
    engine::Engine::Step(FRAME);  // the tweens start
    for (auto _ : state) engine::Engine::Step(FRAME);
    Rates(state, count);
    engine::Engine::Reset();
}
BENCHMARK(BM_UpdateLiveTweens)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(262144);

// The same values, eases, loops and setters, advanced by a loop that knows nothing else: each value
// is eased once, with the tween's own curve (floats OutQuad back and forth, vectors OutBack).
void BM_FloorSetterLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> floats(count / 2);
    std::vector<engine::Vector3> vectors(count - count / 2);
    struct Item {
        std::function<void(float)> apply;
        double elapsed = 0;
        engine::Ease ease = engine::Ease::OutQuad;
        bool yoyo = false;
    };
    std::vector<Item> items;
    items.reserve(count);
    for (auto& f : floats) {
        std::function<void(float)> set = [&f](float v) { f = v; };
        items.push_back({[set, start = f](float t) { set(engine::Mathf::LerpUnclamped(start, 1.0f, t)); }, 0,
                         engine::Ease::OutQuad, true});
    }
    for (auto& v : vectors) {
        std::function<void(engine::Vector3)> set = [&v](engine::Vector3 x) { v = x; };
        items.push_back({[set, start = v](float t) {
                             set(engine::Vector3::Lerp(start, engine::Vector3{1, 2, 3}, t));
                         },
                         0, engine::Ease::OutBack, false});
    }
    for (auto _ : state)
        for (auto& item : items) {
            item.elapsed += FRAME;
            const long loop = static_cast<long>(item.elapsed);
            float t = static_cast<float>(item.elapsed - static_cast<double>(loop));
            if (item.yoyo && loop % 2 == 1) t = 1 - t;
            item.apply(engine::EaseValue(item.ease, t));
        }
    Rates(state, count);
}
BENCHMARK(BM_FloorSetterLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(262144);

}  // namespace
