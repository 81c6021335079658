// Frame time with many objects of which few have per-frame work: the frame loop should only pay for
// the components it calls.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace {

class Counter final : public engine::Component {
public:
    long updates = 0;

protected:
    void Update() override { ++updates; }
};

class Passive final : public engine::Component {
protected:
    void Awake() override {}
};

// `objects` objects in trees of ten (a root and nine children), each with a hook-less component;
// one in a hundred also counts its frames.
void BM_StepObjects(benchmark::State& state) {
    engine::Engine::Reset();
    const int objects = static_cast<int>(state.range(0));
    std::vector<Counter*> counters;
    engine::GameObject* root = nullptr;
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* g = engine::GameObject::Create("o", i % 10 == 0 ? nullptr : root);
        if (i % 10 == 0) root = g;
        g->AddComponent<Passive>();
        if (i % 100 == 0) counters.push_back(g->AddComponent<Counter>());
    }
    engine::Engine::Step(1.0f / 60.0f);  // the first frame starts everything
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    long updates = 0;
    for (auto* c : counters) updates += c->updates;
    benchmark::DoNotOptimize(updates);
    state.counters["objects"] = objects;
    engine::Engine::Reset();
}
BENCHMARK(BM_StepObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
