// One million hits applied to a unit by its opponent on the hand-driven clock: each hit runs all its
// steps (extra percentages, shield and parry checks, events, hit points, number, flash and waits),
// in calls per wall second. Hits start sixteen at a time, as many as a battle has in flight, and the
// clock is fast-forwarded past their waits; most of the time goes to the rising damage numbers.
// A second program computes and applies hits of an attacker amplified by its data share on a carrier
// that is marked, guarded (each hit sends a share to the guardian) and shielded (each hit spends the
// shield, which is cast again before the next).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/buffs/GuardAmplification.hpp"
#include "game/battle/buffs/Mark.hpp"
#include "game/battle/buffs/Shield.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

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

// A clean world with the canvas the units stand on.
engine::GameObject* FreshCanvas() {
    engine::Engine::Reset();
    engine::GameObject* canvas = engine::GameObject::CreateUI("BattleCanvas");
    canvas->AddComponent<engine::Canvas>();
    return canvas;
}

// Runs the clock past the batch's waits; every hit of it must be done by then.
void FinishBatch(benchmark::State& state, std::vector<engine::Task<void>>& running, double seconds) {
    engine::Engine::FastForward(seconds);
    for (const auto& task : running)
        if (!task.IsCompletedSuccessfully()) state.SkipWithError("a hit did not complete");
    running.clear();
}

void BM_ApplyDamageMillion(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* canvas = FreshCanvas();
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
            FinishBatch(state, running, BATCH_SECONDS);
        }
        benchmark::DoNotOptimize(target->hp);
    }
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(CALLS), benchmark::Counter::kIsIterationInvariantRate);
    engine::Engine::Reset();
}

BENCHMARK(BM_ApplyDamageMillion)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int PROTECTED_CALLS = 50'000;
constexpr std::int64_t SHIELD_VALUE = 500;  // above the energy part, below the whole hit
// The shield's name rises at each cast, queued 0.3 s apart: past the last of a batch's names.
constexpr double PROTECTED_BATCH_SECONDS = 0.15 + 0.3 * BATCH + 1.2;

// Adds a ready buff; without a battle the addition has no wait and is done when the call returns.
void Give(game::BattleUnit* unit, std::shared_ptr<game::BuffBase> buff, std::int64_t value) {
    unit->AddBuff(std::move(buff), game::BuffBase::ENDLESS_ROUND, value, false).Forget();
}

void BM_ApplyDamageProtectedCarrier(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* canvas = FreshCanvas();
        game::BattleUnit* attacker = MakeUnit(canvas, "Attacker");
        game::BattleUnit* partner = MakeUnit(canvas, "Partner");
        game::BattleUnit* carrier = MakeUnit(canvas, "Carrier");
        game::BattleUnit* guardian = MakeUnit(canvas, "Guardian");
        attacker->careerRarityPassiveLevel = 3;
        attacker->attribute().physicalDamage = 2000;
        attacker->attribute().energyDamage = 800;
        carrier->attribute().physicalDef = 500;
        carrier->attribute().energyDef = 300;
        auto share = std::make_shared<game::数据分享>();
        share->Init(attacker);
        share->AddReceiver(partner);
        Give(attacker, share, 15);
        auto mark = std::make_shared<game::标记>();
        mark->Init(attacker, carrier);
        Give(carrier, mark, 20);
        auto guard = std::make_shared<game::守护增幅>();
        guard->Init(carrier);
        guard->ExtraInit(guardian, 60, 50);
        Give(carrier, guard, INT64_MAX);
        auto shield = std::make_shared<game::护盾>();
        shield->Init(attacker, carrier);
        const game::SkillExtraInfo attack = game::SkillExtraInfo::Create(100, 100, game::DamageType::混合);
        std::vector<engine::Task<void>> running;
        running.reserve(BATCH);
        state.ResumeTiming();

        for (int done = 0; done < PROTECTED_CALLS; done += BATCH) {
            for (int i = 0; i < BATCH; ++i) {
                if (!carrier->HasBuff(game::BuffType::护盾, false)) Give(carrier, shield, SHIELD_VALUE);
                // No dodge against no hit rate: every hit lands.
                running.push_back(carrier->ApplyDamage(
                    game::BattleExecuter::CalculateDamage(attack, attacker, carrier, game::DamageProperty::无)));
            }
            FinishBatch(state, running, PROTECTED_BATCH_SECONDS);
        }
        if (guardian->hp == guardian->maxHp || carrier->hp == carrier->maxHp)
            state.SkipWithError("the guard or the hits did not reach their units");
        benchmark::DoNotOptimize(carrier->hp);
    }
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(PROTECTED_CALLS), benchmark::Counter::kIsIterationInvariantRate);
    engine::Engine::Reset();
}

BENCHMARK(BM_ApplyDamageProtectedCarrier)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
