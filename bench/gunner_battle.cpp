// One main-chapter level fought by six gunners, each casting one of the gunner skills on the special
// bullet of its magazine, against melee monsters that charge in with the power shot when their anger
// is full; run headless on the hand-driven clock to the level's end, stepping every frame or
// fast-forwarding. Reports the game's seconds per wall second ("x real time") and the frames run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/BattleBench.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Engine.hpp"
#include "game/battle/BattleExecuter.hpp"

namespace {

using bench::Drive;
using bench::WriteTable;

// The members' configuration ids, one a slot, and the skill each casts.
const std::vector<int> GUNNERS{3101, 3102, 3103, 3104, 3105, 3106};
const int GUNNER_SKILLS[] = {7, 8, 10, 11, 60, 1002};

void WriteTables(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Configs");
    WriteTable(folder, "LevelGrowth", R"([{"level": 1, "growth": 1.0}])");
    WriteTable(folder, "RarityGrowth", R"([{"rarity": 1, "growth": 1.0}, {"rarity": 5, "growth": 1.0}])");
    WriteTable(folder, "CareerConfig", R"([{"career": 201, "baseCareer": 201, "damageType": 1,
        "baseAttribute": {"hp": 3000, "energyDamage": 300, "physicalDamage": 300, "speed": 80, "cri": 20,
                          "criDamage": 150}},
        {"career": 101, "baseCareer": 101, "damageType": 0,
        "baseAttribute": {"hp": 3000, "physicalDamage": 400, "speed": 80}}])");
    std::string members = "[";
    for (std::size_t i = 0; i < GUNNERS.size(); ++i)
        members += std::string(i ? "," : "") + R"({"id": )" + std::to_string(GUNNERS[i]) +
                   R"(, "name": "Gunner", "rarity": 1, "career": 201, "personality": 0, "images": [1], "skill": )" +
                   std::to_string(GUNNER_SKILLS[i]) + "}";
    WriteTable(folder, "CharacterConfig", members + "]");
    WriteTable(folder, "PersonalityConfig", R"([{"personality": 0, "additionType": 0, "additionValue": 0}])");
    WriteTable(folder, "MonsterConfig", R"([{"id": 2001, "name": "Wolf", "rarity": 1, "career": 101, "skill": 43,
        "resPath": "Monster_Bench", "baseAttribute": {"hp": 600, "physicalDamage": 60, "speed": 70}}])");
    WriteTable(folder, "SkillConfig", R"([
        {"skillType": 7, "damageType": 1, "values": [60, 3]},
        {"skillType": 8, "damageType": 1, "values": [120, 20, 2]},
        {"skillType": 10, "damageType": 1, "values": [50, 5, 20]},
        {"skillType": 11, "damageType": 1, "values": [150, 30]},
        {"skillType": 60, "damageType": 1, "values": [40, 3, 3]},
        {"skillType": 1002, "damageType": 1, "values": [200, 20, 2]},
        {"skillType": 43, "damageType": 2, "values": [100, 100]}])");
    bench::WriteLevelTables(folder, 2001);
}

// Arguments: frame length in milliseconds, how the clock is driven.
void BM_GunnerSkillsLevel(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("bench-gunner-battle-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    WriteTables(folder);
    const float frame = static_cast<float>(state.range(0)) / 1000.0f;
    const auto drive = static_cast<Drive>(state.range(1));
    double unscaled = 0, stepped = 0;
    int waves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::BattleExecuter* executer = bench::PrepareBattle(folder, 1, GUNNERS, true);
        if (!executer) {
            state.SkipWithError("the executer was not created");
            break;
        }
        // The slots a few world units apart, as on the phone's scaled canvas, so charges take their time.
        executer->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
        state.ResumeTiming();
        const bench::BattleRun run = bench::RunBattle(executer, frame, drive);
        unscaled += run.unscaled;
        stepped += run.stepped;
        waves += run.waves;
    }
    using benchmark::Counter;
    state.counters["x real time"] = Counter(unscaled, Counter::kIsRate);
    state.counters["game seconds"] = Counter(unscaled, Counter::kAvgIterations);
    state.counters["frames run"] = Counter(stepped, Counter::kAvgIterations);
    state.counters["waves"] = Counter(waves, Counter::kAvgIterations);
    engine::Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// A phone's 33 ms frames and a headless run's 100 ms ones; stepping and fast-forward.
BENCHMARK(BM_GunnerSkillsLevel)
    ->ArgNames({"frame_ms", "fast_forward"})
    ->ArgsProduct({{33, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
