// Configuration tables: every shipped table, and a generated table of 100,000 rows beside a plain
// JSON parse of the same bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Resources.hpp"
#include "engine/json/Value.hpp"
#include "game/account/ServerGroup.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/config/ArmorRankAttributeConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/CharacterPromotionConfig.hpp"
#include "game/data/config/CommanderSkillConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/EquipmentEntryConfig.hpp"
#include "game/data/config/EquipmentEntrySpawnConfig.hpp"
#include "game/data/config/EquipmentLevelUpConfig.hpp"
#include "game/data/config/EquipmentRarityConfig.hpp"
#include "game/data/config/ExclusiveEntryConfig.hpp"
#include "game/data/config/ExclusiveLevelUpConfig.hpp"
#include "game/data/config/HireTreasureConfig.hpp"
#include "game/data/config/InitWaveConfig.hpp"
#include "game/data/config/IntelligenceCollectConfig.hpp"
#include "game/data/config/LevelGrowth.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/data/config/OrnamentRankAttributeConfig.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/data/config/RarityGrowth.hpp"
#include "game/data/config/WeaponRankAttributeConfig.hpp"
#include "game/data/config/WelfareLevelConfig.hpp"
#include "game/data/config/WelfareOnlineConfig.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/WorkshopManufactureConfig.hpp"
#include "game/events/SpecialEventAmplificationConfig.hpp"
#include "game/events/SpecialEventConfig.hpp"
#include "game/events/SpecialEventMonsterConfig.hpp"
#include "game/events/SpecialEventRepeatModeRewardConfig.hpp"
#include "game/modes/TrainingConfig.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/progression/CommanderManualConfig.hpp"

namespace {
using game::ConfigLoader;

template <class... T>
std::size_t LoadAll() {
    std::size_t rows = 0;
    ((rows += ConfigLoader::Load<T>().value_or(game::ConfigList<T>{}).size()), ...);
    return rows;
}

std::size_t LoadShipped() {
    return LoadAll<game::WeaponData, game::ArmorData, game::OrnamentData, game::ExclusiveData, game::MaterialData,
                   game::PropData, game::WeaponRankAttributeConfig, game::ArmorRankAttributeConfig,
                   game::OrnamentRankAttributeConfig, game::EquipmentSuitConfig, game::LevelUpConsumeConfig,
                   game::LevelGrowth, game::RarityGrowth, game::EquipmentLevelUpConfig, game::EquipmentRarityConfig,
                   game::ExclusiveLevelUpConfig, game::CommanderManualConfig, game::WelfareOnlineConfig,
                   game::WelfareLevelConfig, game::CharacterPromotionConfig, game::EquipmentEntryConfig,
                   game::EquipmentEntrySpawnConfig, game::WorkshopManufactureConfig, game::ManufactureLevelConfig,
                   game::ActivityMissionRewardConfig, game::HireTreasureConfig, game::MonsterSpecialConfig,
                   game::ColdAreaConfig, game::TrainingConfig, game::SpecialEventMonsterConfig,
                   game::SpecialEventConfig, game::SpecialEventRewardConfig, game::SpecialEventRepeatModeRewardConfig,
                   game::SpecialEventAmplificationConfig, game::CommanderSkillConfig, game::CommanderConfig,
                   game::InitWaveConfig, game::IntelligenceCollectConfig, game::ExclusiveEntryConfig,
                   game::CareerConfig, game::CharacterConfig, game::MonsterConfig, game::PersonalityConfig,
                   game::MonsterSpawnConfig, game::ServerGroup>();
}

std::size_t ShippedBytes() {
    std::size_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(engine::Resources::BaseFolder() + "/Configs"))
        bytes += file.file_size();
    return bytes;
}

void BM_ShippedTables(benchmark::State& state) {
    std::size_t rows = LoadShipped();
    if (rows == 0) state.SkipWithError("no shipped tables found; run from the source folder");
    for (auto _ : state) benchmark::DoNotOptimize(LoadShipped());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ShippedBytes()));
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShippedTables);

constexpr int GENERATED_ROWS = 100000;

const ConfigLoader::TextAsset& GeneratedTable() {
    static const ConfigLoader::TextAsset asset = [] {
        std::string text = "[";
        for (int i = 0; i < GENERATED_ROWS; ++i) {
            if (i) text += ",\n";
            text +=
                R"({"weaponType": )" + std::to_string(i % 14) + R"(, "rank": )" + std::to_string(1 + i % 10) +
                R"(, "baseAttribute": {"hp": )" + std::to_string(1000 + i) + R"(, "physicalDamage": )" +
                std::to_string(50 + i % 97) +
                R"(, "physicalDef": 30, "energyDamage": 20, "energyDef": 25, "speed": 101, "cri": 5.5, "criDamage": 150.25, "hit": 95}})";
        }
        text += "]";
        return ConfigLoader::TextAsset{"WeaponRankAttributeConfig", std::move(text)};
    }();
    return asset;
}

void BM_GeneratedTable(benchmark::State& state) {
    const auto& asset = GeneratedTable();
    for (auto _ : state) {
        auto rows = ConfigLoader::LoadWithTextAsset<game::WeaponRankAttributeConfig>(asset);
        if (!rows || rows->size() != GENERATED_ROWS) state.SkipWithError("generated table did not load");
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * asset.bytes.size()));
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * GENERATED_ROWS), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GeneratedTable)->Unit(benchmark::kMillisecond);

void BM_GeneratedTablePlainParse(benchmark::State& state) {
    const auto& asset = GeneratedTable();
    for (auto _ : state) {
        engine::json::Document document;
        std::string error;
        if (!document.Parse(asset.bytes, 64, error)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * asset.bytes.size()));
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * GENERATED_ROWS), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GeneratedTablePlainParse)->Unit(benchmark::kMillisecond);

}  // namespace
