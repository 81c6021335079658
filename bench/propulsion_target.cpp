// The target walk of the automatic advance, run on every change of a team slot: 100 chapters of 20
// levels with a timeline level (so no top level ends it early), six monsters on every level and a
// team strong enough to beat them all, so the walk covers 1,999 levels (tables of its own).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"

namespace {

void WriteTables(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "Configs");
    auto write = [&](const char* name, const std::string& json) { std::ofstream(dir / "Configs" / name) << json; };
    write("MonsterConfig.json", R"([{"id": 1, "baseAttribute": {"hp": 1, "physicalDamage": 1}}])");
    std::string spawns = "[";
    for (int floor = 1; floor <= game::MonsterFactory::MIN_SPAWN_ROWS; ++floor)
        spawns += std::string(floor > 1 ? "," : "") +
                  R"({"attrRate": 1, "level": 1, "rarity": 1, "position1": 1, "position2": 1, "position3": 1,
                      "position4": 1, "position5": 1, "position6": 1})";
    write("MonsterSpawnConfig.json", spawns + "]");
    write("CareerConfig.json", R"([{"career": 101, "baseCareer": 101, "baseAttribute": {"hp": 100000000}}])");
    write("CharacterConfig.json", R"([{"id": 1, "rarity": 3, "career": 101}])");
}

void BM_TargetChapterLevelInfo(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "bench_propulsion_target";
    WriteTables(dir);
    engine::Resources::SetBaseFolder(dir.string());
    auto monsters = game::MonsterFactory::PreloadAsync();
    engine::Engine::RunUntil([&] { return monsters.IsDone(); }, 10);
    auto data = std::make_shared<game::GameData>();
    data->SetCurrentTimelineLevel(1);
    game::GameData::LoadCurrent(data);
    auto member = std::make_shared<game::CharacterData>();
    member->id = 1;
    member->career = static_cast<decltype(member->career)>(101);
    member->uuid = "m1";
    data->characterDatas.push_back(member);
    game::DataBridge::JoinTeam(member, 0, game::BattleFieldType::自动推进);
    std::pair<int, int> target;
    for (auto _ : state) {
        target = game::AutoPropulsionPanel::GetTargetChapterLevelInfo();
        benchmark::DoNotOptimize(target);
    }
    state.counters["chapter"] = target.first;
    state.counters["level"] = target.second;
    game::GameData::LoadCurrent(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TargetChapterLevelInfo)->Unit(benchmark::kMicrosecond);

}  // namespace
