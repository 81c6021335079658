// One main-chapter level, six members against six monsters over ten waves, run headless on the
// hand-driven clock, either stepping every frame or fast-forwarding (frames in which nothing is due are
// skipped), at battle speed 1 and at the fastest the speed button offers (3). Reports the game's
// unscaled seconds per wall second (times real time; the battle clock runs on it too) and how many
// frames ran and how many were skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/BattleBench.hpp"
#include "engine/core/Engine.hpp"
#include "game/battle/BattleExecuter.hpp"

namespace {

using bench::Drive;
using bench::WriteTable;

constexpr int TEAM_SIZE = 6;

// One member kind and one monster kind; every floor has six monsters.
void WriteTables(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Configs");
    WriteTable(folder, "LevelGrowth", R"([{"level": 1, "growth": 1.0}])");
    WriteTable(folder, "RarityGrowth", R"([{"rarity": 1, "growth": 1.0}, {"rarity": 5, "growth": 1.0}])");
    WriteTable(folder, "CareerConfig", R"([{"career": 101, "baseCareer": 101, "damageType": 0,
        "baseAttribute": {"hp": 3000, "physicalDamage": 400, "speed": 80, "cri": 20, "criDamage": 150}}])");
    WriteTable(folder, "CharacterConfig",
               R"([{"id": 3001, "name": "Scout", "rarity": 1, "career": 101, "personality": 0, "images": [1]}])");
    WriteTable(folder, "PersonalityConfig", R"([{"personality": 0, "additionType": 0, "additionValue": 0}])");
    WriteTable(folder, "MonsterConfig", R"([{"id": 2001, "name": "Wolf", "rarity": 1, "career": 101,
        "resPath": "Monster_Bench", "baseAttribute": {"hp": 300, "physicalDamage": 60, "speed": 70}}])");
    bench::WriteLevelTables(folder, 2001);
}

// Arguments: frame length in milliseconds, how the clock is driven, battle speed.
void BM_MainChapterLevelSixAgainstSix(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("bench-battle-loop-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    WriteTables(folder);
    const float frame = static_cast<float>(state.range(0)) / 1000.0f;
    const auto drive = static_cast<Drive>(state.range(1));
    const int speed = static_cast<int>(state.range(2));
    bench::BattleRun total;
    for (auto _ : state) {
        state.PauseTiming();
        game::BattleExecuter* executer = bench::PrepareBattle(folder, speed, std::vector<int>(TEAM_SIZE, 3001));
        if (!executer) {
            state.SkipWithError("the executer was not created");
            break;
        }
        state.ResumeTiming();
        const bench::BattleRun run = bench::RunBattle(executer, frame, drive);
        total.unscaled += run.unscaled;
        total.stepped += run.stepped;
        total.skipped += run.skipped;
        total.waves += run.waves;
        total.timeScale = run.timeScale;
    }
    using benchmark::Counter;
    state.counters["x real time"] = Counter(total.unscaled, Counter::kIsRate);
    state.counters["frames run"] = Counter(total.stepped, Counter::kAvgIterations);
    state.counters["frames skipped"] = Counter(total.skipped, Counter::kAvgIterations);
    state.counters["time scale"] = total.timeScale;
    state.counters["waves"] = Counter(total.waves, Counter::kAvgIterations);
    engine::Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// A phone's 33 ms frames, and coarser frames of a headless run; stepping and fast-forward; speed 1
// (battle time scale 1.2) and 3 (3.2).
BENCHMARK(BM_MainChapterLevelSixAgainstSix)
    ->ArgNames({"frame_ms", "fast_forward", "speed"})
    ->ArgsProduct({{33, 100, 250}, {0, 1}, {1, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
