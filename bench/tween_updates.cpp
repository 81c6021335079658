// Frames a second with live tweens of floats and vectors, against the floor: a plain loop that
// eases the same values and calls the same setters.
#include <benchmark/benchmark.h>

#include <functional>
#include <type_traits>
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
// is eased once, with the tween's own curve (floats OutQuad back and forth, vectors OutBack), and
// its setter, held as the tween holds it, is called once.
template <class T>
struct FloorItem {
    std::function<void(T)> set;
    T start;
    T end;
    double elapsed = 0;
    engine::Ease ease;
    bool yoyo;

    void Advance() {
        elapsed += FRAME;
        const long loop = static_cast<long>(elapsed);
        float t = static_cast<float>(elapsed - static_cast<double>(loop));
        if (yoyo && loop % 2 == 1) t = 1 - t;
        const float eased = engine::EaseValue(ease, t);
        if constexpr (std::is_same_v<T, float>) set(engine::Mathf::LerpUnclamped(start, end, eased));
        else set(T::Lerp(start, end, eased));
    }
};

void BM_FloorSetterLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> floats(count / 2);
    std::vector<engine::Vector3> vectors(count - count / 2);
    std::vector<FloorItem<float>> floatItems;
    std::vector<FloorItem<engine::Vector3>> vectorItems;
    floatItems.reserve(floats.size());
    vectorItems.reserve(vectors.size());
    for (auto& f : floats) floatItems.push_back({[&f](float v) { f = v; }, f, 1.0f, 0, engine::Ease::OutQuad, true});
    for (auto& v : vectors)
        vectorItems.push_back({[&v](engine::Vector3 x) { v = x; }, v, engine::Vector3{1, 2, 3}, 0,
                               engine::Ease::OutBack, false});
    for (auto _ : state) {
        for (auto& item : floatItems) item.Advance();
        for (auto& item : vectorItems) item.Advance();
    }
    Rates(state, count);
}
BENCHMARK(BM_FloorSetterLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(262144);

}  // namespace
