// Configuration tables: every shipped table, and a generated table of 100,000 rows beside a plain
// JSON parse of the same bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include <simdjson.h>
#include <string>

#include "engine/content/Resources.hpp"
#include "engine/json/Value.hpp"
#include "game/account/ServerGroup.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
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
#include "game/events/special/SpecialEventAmplificationConfig.hpp"
#include "game/events/special/SpecialEventConfig.hpp"
#include "game/events/special/SpecialEventMonsterConfig.hpp"
#include "game/events/special/SpecialEventRepeatModeRewardConfig.hpp"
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

// Rows in the generated tables: per-row cost should stay flat from 10k to 400k rows.
constexpr int SIZES[] = {10000, 100000, 400000};

// Held as the optional the loader takes, so a load does not copy the whole text into a temporary.
const std::optional<ConfigLoader::TextAsset>& GeneratedTable(int rowCount) {
    static std::map<int, std::optional<ConfigLoader::TextAsset>> tables;
    auto found = tables.find(rowCount);
    if (found != tables.end()) return found->second;
    std::string text = "[";
    for (int i = 0; i < rowCount; ++i) {
        if (i) text += ",\n";
        text +=
            R"({"weaponType": )" + std::to_string(i % 14) + R"(, "rank": )" + std::to_string(1 + i % 10) +
            R"(, "baseAttribute": {"hp": )" + std::to_string(1000 + i) + R"(, "physicalDamage": )" +
            std::to_string(50 + i % 97) +
            R"(, "physicalDef": 30, "energyDamage": 20, "energyDef": 25, "speed": 101, "cri": 5.5, "criDamage": 150.25, "hit": 95}})";
    }
    text += "]";
    return tables.emplace(rowCount, ConfigLoader::TextAsset{"WeaponRankAttributeConfig", std::move(text)})
        .first->second;
}

void SetRates(benchmark::State& state, std::size_t bytes, int rowCount) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * rowCount, benchmark::Counter::kIsRate);
    // A rate of rows per nanosecond, inverted: nanoseconds per row.
    state.counters["ns/row"] = benchmark::Counter(static_cast<double>(state.iterations()) * rowCount / 1e9,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GeneratedTable(benchmark::State& state) {
    const int rowCount = static_cast<int>(state.range(0));
    const auto& asset = GeneratedTable(rowCount);
    for (auto _ : state) {
        auto rows = ConfigLoader::LoadWithTextAsset<game::WeaponRankAttributeConfig>(asset);
        if (!rows || static_cast<int>(rows->size()) != rowCount) state.SkipWithError("generated table did not load");
        benchmark::DoNotOptimize(rows);
    }
    SetRates(state, asset->bytes.size(), rowCount);
}
BENCHMARK(BM_GeneratedTable)->Unit(benchmark::kMillisecond)->Arg(SIZES[0])->Arg(SIZES[1])->Arg(SIZES[2]);

// The same load through the document's nodes, the reader FromJson falls back to.
void BM_GeneratedTableByNodes(benchmark::State& state) {
    const int rowCount = static_cast<int>(state.range(0));
    const auto& asset = GeneratedTable(rowCount);
    for (auto _ : state) {
        auto rows = engine::json::FromJsonByNodes<game::ConfigList<game::WeaponRankAttributeConfig>>(
            asset->bytes, ConfigLoader::SerializerSettings());
        if (!rows || static_cast<int>(rows.Get().size()) != rowCount)
            state.SkipWithError("generated table did not load");
        benchmark::DoNotOptimize(rows);
    }
    SetRates(state, asset->bytes.size(), rowCount);
}
BENCHMARK(BM_GeneratedTableByNodes)->Unit(benchmark::kMillisecond)->Arg(SIZES[0])->Arg(SIZES[1])->Arg(SIZES[2]);

void BM_GeneratedTablePlainParse(benchmark::State& state) {
    const int rowCount = static_cast<int>(state.range(0));
    const auto& asset = GeneratedTable(rowCount);
    // Reused, as the loader reuses its document and simdjson's peer its parser.
    engine::json::Document document;
    for (auto _ : state) {
        std::string error;
        if (!document.Parse(asset->bytes, 64, error)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document);
    }
    SetRates(state, asset->bytes.size(), rowCount);
}
BENCHMARK(BM_GeneratedTablePlainParse)->Unit(benchmark::kMillisecond)->Arg(SIZES[1]);

// The peer: simdjson's On-Demand reader filling the same records from the same bytes, each member
// found by its key as a typed reader does.
template <class T>
void ReadNumber(simdjson::ondemand::value value, T& out) {
    if constexpr (std::is_floating_point_v<T>) out = static_cast<T>(double(value));
    else if constexpr (std::is_enum_v<T>) out = static_cast<T>(std::int64_t(value));
    else if constexpr (std::is_signed_v<T>) out = static_cast<T>(std::int64_t(value));
    else out = static_cast<T>(std::uint64_t(value));
}

void ReadAttribute(simdjson::ondemand::object object, game::UnitAttribute& a) {
    for (auto field : object) {
        std::string_view key = field.unescaped_key();
        simdjson::ondemand::value v = field.value();
        if (key == "hp") ReadNumber(v, a.hp);
        else if (key == "physicalDamage") ReadNumber(v, a.physicalDamage);
        else if (key == "physicalDamageAddition") ReadNumber(v, a.physicalDamageAddition);
        else if (key == "physicalDef") ReadNumber(v, a.physicalDef);
        else if (key == "physicalDamageReduce") ReadNumber(v, a.physicalDamageReduce);
        else if (key == "physicalPenetration") ReadNumber(v, a.physicalPenetration);
        else if (key == "energyDamage") ReadNumber(v, a.energyDamage);
        else if (key == "energyDamageAddition") ReadNumber(v, a.energyDamageAddition);
        else if (key == "energyDef") ReadNumber(v, a.energyDef);
        else if (key == "energyDamageReduce") ReadNumber(v, a.energyDamageReduce);
        else if (key == "energyPenetration") ReadNumber(v, a.energyPenetration);
        else if (key == "speed") ReadNumber(v, a.speed);
        else if (key == "cri") ReadNumber(v, a.cri);
        else if (key == "criDamage") ReadNumber(v, a.criDamage);
        else if (key == "dodge") ReadNumber(v, a.dodge);
        else if (key == "hit") ReadNumber(v, a.hit);
        else if (key == "damageReflection") ReadNumber(v, a.damageReflection);
        else if (key == "hpRecover") ReadNumber(v, a.hpRecover);
        else if (key == "parry") ReadNumber(v, a.parry);
    }
}

void BM_GeneratedTableSimdjsonOnDemand(benchmark::State& state) {
    const int rowCount = static_cast<int>(state.range(0));
    const auto& asset = GeneratedTable(rowCount);
    simdjson::padded_string padded(asset->bytes);
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        std::vector<std::shared_ptr<game::WeaponRankAttributeConfig>> rows;
        rows.reserve(static_cast<std::size_t>(rowCount));
        try {
            simdjson::ondemand::document document = parser.iterate(padded);
            for (simdjson::ondemand::object object : document.get_array()) {
                auto row = std::make_shared<game::WeaponRankAttributeConfig>();
                for (auto field : object) {
                    std::string_view key = field.unescaped_key();
                    if (key == "weaponType") ReadNumber(field.value(), row->weaponType);
                    else if (key == "rank") ReadNumber(field.value(), row->rank);
                    else if (key == "baseAttribute") ReadAttribute(field.value().get_object(), row->baseAttribute);
                }
                rows.push_back(std::move(row));
            }
        } catch (const simdjson::simdjson_error& e) {
            state.SkipWithError(e.what());
            break;
        }
        if (static_cast<int>(rows.size()) != rowCount) state.SkipWithError("simdjson read too few rows");
        benchmark::DoNotOptimize(rows);
    }
    SetRates(state, asset->bytes.size(), rowCount);
}
BENCHMARK(BM_GeneratedTableSimdjsonOnDemand)
    ->Unit(benchmark::kMillisecond)
    ->Arg(SIZES[0])
    ->Arg(SIZES[1])
    ->Arg(SIZES[2]);

void BM_GeneratedTableSimdjsonDom(benchmark::State& state) {
    const int rowCount = static_cast<int>(state.range(0));
    const auto& asset = GeneratedTable(rowCount);
    simdjson::padded_string padded(asset->bytes);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root)) state.SkipWithError("simdjson parse failed");
        benchmark::DoNotOptimize(root);
    }
    SetRates(state, asset->bytes.size(), rowCount);
}
BENCHMARK(BM_GeneratedTableSimdjsonDom)->Unit(benchmark::kMillisecond)->Arg(SIZES[1]);

}  // namespace
