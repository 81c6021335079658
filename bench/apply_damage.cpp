// One million hits applied to a unit by its opponent on the hand-driven clock: each hit runs all its
// steps (extra percentages, shield and parry checks, events, hit points, number, flash and waits),
// in calls per wall second. Hits start sixteen at a time, as many as a battle has in flight, and the
// clock is fast-forwarded past their waits; most of the time goes to the rising damage numbers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"

namespace {

constexpr int CALLS = 1'000'000;
constexpr int BATCH = 16;
constexpr double BATCH_SECONDS = 0.5;  // past the 100 ms flash and the 200 ms end of every hit

game::BattleUnit* MakeUnit(engine::GameObject* canvas, const char* name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, canvas);
    auto* unit = go->AddComponent<game::BattleUnit>();
    unit->m_AnimatorRoot = engine::GameObject::CreateUI("Root", go)->GetRectTransform();
    unit->m_HpSlider = engine::GameObject::CreateUI("Hp", go)->AddComponent<engine::Slider>();
    unit->m_HpLabel = engine::GameObject::CreateUI("HpLabel", go)->AddComponent<engine::Text>();
    unit->maxHp = UINT64_C(1) << 62;  // never falls to 0 within a million hits
    unit->ChangeHp(unit->maxHp, true);
    unit->attribute().parry = 30;
    return unit;
}

void BM_ApplyDamageMillion(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::GameObject* canvas = engine::GameObject::CreateUI("BattleCanvas");
        canvas->AddComponent<engine::Canvas>();
        game::BattleUnit* attacker = MakeUnit(canvas, "Attacker");
        game::BattleUnit* target = MakeUnit(canvas, "Target");
        game::DamageInfo hit;
        hit.isHit = true;
        hit.damageType = game::DamageType::物理;
        hit.physicalDamage = 1234;
        hit.damageSource = attacker;
        std::vector<engine::Task<void>> running;
        running.reserve(BATCH);
        state.ResumeTiming();

        for (int done = 0; done < CALLS; done += BATCH) {
            for (int i = 0; i < BATCH; ++i) {
                hit.isCri = (i & 7) == 0;
                running.push_back(target->ApplyDamage(hit));
            }
            engine::Engine::FastForward(BATCH_SECONDS);
            for (const auto& task : running)
                if (!task.IsCompletedSuccessfully()) state.SkipWithError("a hit did not complete");
            running.clear();
        }
        benchmark::DoNotOptimize(target->hp);
    }
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(CALLS), benchmark::Counter::kIsIterationInvariantRate);
    engine::Engine::Reset();
}

BENCHMARK(BM_ApplyDamageMillion)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
