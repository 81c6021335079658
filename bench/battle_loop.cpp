// One main-chapter level, six members of the five anger careers against six monsters over ten waves,
// run headless on the hand-driven clock, either stepping every frame or fast-forwarding (frames in
// which nothing is due are skipped), at battle speed 1 and at the fastest the speed button offers (3).
// Reports the game's unscaled seconds per wall second (times real time; the battle clock runs on it
// too) and how many frames ran and how many were skipped.
#include <benchmark/benchmark.h>

#include <array>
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
// 突击兵, 医疗兵, 装甲兵, 传令兵, 工程兵: members of rarity 8 fight with their bonus level 2.
constexpr std::array<int, 5> MEMBER_CAREERS = {101, 301, 401, 601, 701};
constexpr int FIRST_MEMBER_ID = 3001;
constexpr int MONSTER_ID = 2001;

// The five anger careers, one member kind each, and one monster kind; every floor has six monsters.
void WriteTables(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Configs");
    WriteTable(folder, "LevelGrowth", R"([{"level": 1, "growth": 1.0}])");
    WriteTable(folder, "RarityGrowth",
               R"([{"rarity": 1, "growth": 1.0}, {"rarity": 5, "growth": 1.0}, {"rarity": 8, "growth": 1.0}])");
    std::string careers = "[", characters = "[";
    for (std::size_t i = 0; i < MEMBER_CAREERS.size(); ++i) {
        const std::string career = std::to_string(MEMBER_CAREERS[i]);
        careers += (i ? "," : "") + std::string(R"({"career": )") + career + R"(, "baseCareer": )" + career +
                   R"(, "damageType": 0, "baseAttribute": {"hp": 3000, "physicalDamage": 400, "energyDamage": 100,
                   "speed": 80, "cri": 20, "criDamage": 150}})";
        characters += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(FIRST_MEMBER_ID + i) +
                      R"(, "name": "Member", "rarity": 8, "career": )" + career +
                      R"(, "personality": 0, "images": [1]})";
    }
    WriteTable(folder, "CareerConfig", careers + "]");
    WriteTable(folder, "CharacterConfig", characters + "]");
    WriteTable(folder, "PersonalityConfig", R"([{"personality": 0, "additionType": 0, "additionValue": 0}])");
    WriteTable(folder, "MonsterConfig", R"([{"id": 2001, "name": "Wolf", "rarity": 1, "career": 101,
        "resPath": "Monster_Bench", "baseAttribute": {"hp": 300, "physicalDamage": 60, "speed": 70}}])");
    bench::WriteLevelTables(folder, MONSTER_ID);
}

// Six members, the five careers in turn.
std::vector<int> MemberIds() {
    std::vector<int> ids;
    for (int slot = 0; slot < TEAM_SIZE; ++slot)
        ids.push_back(FIRST_MEMBER_ID + slot % static_cast<int>(MEMBER_CAREERS.size()));
    return ids;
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
    double unscaled = 0, stepped = 0, skipped = 0, timeScale = 0;
    int waves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::BattleExecuter* executer = bench::PrepareBattle(folder, speed, MemberIds());
        if (!executer) {
            state.SkipWithError("the executer was not created");
            break;
        }
        state.ResumeTiming();
        const bench::BattleRun run = bench::RunBattle(executer, frame, drive);
        timeScale = run.timeScale;
        unscaled += run.unscaled;
        stepped += run.stepped;
        skipped += run.skipped;
        waves += run.waves;
    }
    using benchmark::Counter;
    state.counters["x real time"] = Counter(unscaled, Counter::kIsRate);
    state.counters["frames run"] = Counter(stepped, Counter::kAvgIterations);
    state.counters["frames skipped"] = Counter(skipped, Counter::kAvgIterations);
    state.counters["time scale"] = timeScale;
    state.counters["waves"] = Counter(waves, Counter::kAvgIterations);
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
