// Configuration tables: every shipped table, and a generated table of 100,000 rows beside a plain
// JSON parse of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <simdjson.h>

#include "bench/peer/OnDemandTable.hpp"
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
#include "game/modes/edge_zone/TrainingConfig.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/progression/CommanderManualConfig.hpp"

namespace {
using game::ConfigLoader;

// The fold loads the tables one after another in the order of the type list. A table that yields
// no value counts as an empty list, so it lowers the sum instead of stopping the run.
template <class... T>
std::size_t LoadAll() {
    std::size_t rows = 0;
    ((rows += ConfigLoader::Load<T>().value_or(game::ConfigList<T>{}).size()), ...);
    return rows;
}

// The list is kept by hand, while ShippedBytes counts whatever lies in the folder. A table added
// to the folder needs its record type here too, or the byte rate covers text that no load has
// read.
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
    // Looks at the files directly in the folder and does not go down into subfolders.
    for (const auto& file : std::filesystem::directory_iterator(engine::Resources::BaseFolder() + "/Configs"))
        bytes += file.file_size();
    return bytes;
}

void BM_ShippedTables(benchmark::State& state) {
    // This untimed load supplies the row count for the rate. A count of zero marks the run as
    // failed, and the loop below then runs no iteration, so no early return is needed.
    std::size_t rows = LoadShipped();
    if (rows == 0) state.SkipWithError("no shipped tables found; run from the source folder");
    for (auto _ : state) benchmark::DoNotOptimize(LoadShipped());
    // The folder is walked once, after the loop, so looking up file sizes is not part of the
    // timing.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ShippedBytes()));
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShippedTables);

// Rows in the generated tables: per-row cost should stay flat from 10k to 400k rows.
constexpr int SIZES[] = {10000, 100000, 400000};

// Held as the optional the loader takes, so a load does not copy the whole text into a temporary.
const std::optional<ConfigLoader::TextAsset>& GeneratedTable(int rowCount) {
    // Each size is built on first use and then shared by the benchmarks below, which ask for it
    // before their timed loops. Callers keep references into the map; std::map never moves its
    // entries on insertion, so adding another size leaves them valid. There is no lock, so these
    // benchmarks have to stay single-threaded.
    static std::map<int, std::optional<ConfigLoader::TextAsset>> tables;
    auto found = tables.find(rowCount);
    if (found != tables.end()) return found->second;
    std::string text = "[";
    // Values vary from row to row but are the same on every run. Row 100 gets weaponType 2, rank
    // 1, hp 1100 and physicalDamage 53. Type and rank repeat together every 70 rows, while hp
    // differs in every row.
    for (int i = 0; i < rowCount; ++i) {
        // The comma goes before each row but the first, because JSON allows none after the last.
        if (i) text += ",\n";
        text +=
            R"({"weaponType": )" + std::to_string(i % 14) + R"(, "rank": )" + std::to_string(1 + i % 10) +
            R"(, "baseAttribute": {"hp": )" + std::to_string(1000 + i) + R"(, "physicalDamage": )" +
            std::to_string(50 + i % 97) +
            R"(, "physicalDef": 30, "energyDamage": 20, "energyDef": 25, "speed": 101, "cri": 5.5, "criDamage": 150.25, "hit": 95}})";
    }
    text += "]";
    // The text runs to tens of megabytes at the largest size, so it is moved into the map, not
    // copied. The lookup above has missed, so emplace does insert, and the reference returned is
    // to the stored entry.
    return tables.emplace(rowCount, ConfigLoader::TextAsset{"WeaponRankAttributeConfig", std::move(text)})
        .first->second;
}

// Shared by every generated-table benchmark so that their figures are in the same units; call it
// after the loop, when the iteration count is final.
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
        // The rows live inside the loop body, so freeing them belongs to the measured cost as well
        // as building them.
        auto rows = ConfigLoader::LoadWithTextAsset<game::WeaponRankAttributeConfig>(asset);
        // The count is compared on each load, so a reader that drops rows cannot pass for a fast
        // one.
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
        // Takes the same bytes and the same serializer settings as the loader, so the difference
        // from BM_GeneratedTable comes from how the records are read.
        auto rows = engine::json::FromJsonByNodes<game::ConfigList<game::WeaponRankAttributeConfig>>(
            asset->bytes, ConfigLoader::SerializerSettings());
        if (!rows || static_cast<int>(rows.Get().size()) != rowCount)
            state.SkipWithError("generated table did not load");
        benchmark::DoNotOptimize(rows);
    }
    SetRates(state, asset->bytes.size(), rowCount);
}
BENCHMARK(BM_GeneratedTableByNodes)->Unit(benchmark::kMillisecond)->Arg(SIZES[0])->Arg(SIZES[1])->Arg(SIZES[2]);

// Builds the document but no records, which makes it a floor for the JSON work alone. It runs only
// at 100,000 rows, so compare it with the middle size of the loads above.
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

// Field by field, through the records' descriptions.
template <class T>
bool SameRecord(const T& a, const T& b) {
    // A type with described members is compared member by member, recursing into nested described
    // types; anything else needs an operator==. Floating-point fields must therefore match
    // exactly, and a member that is a pointer would be compared by address.
    if constexpr (boost::describe::has_describe_members<T>::value) {
        bool same = true;
        // mp_for_each visits every member and cannot stop early; once one differs, the
        // short-circuit skips the remaining comparisons. Without mod_inherited only the members
        // described on T itself are visited, not those of a base.
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
            [&](auto member) { same = same && SameRecord(a.*member.pointer, b.*member.pointer); });
        return same;
    } else {
        return a == b;
    }
}

// The peer: simdjson's On-Demand reader, checked once to fill the same records as ours.
void BM_GeneratedTableSimdjsonOnDemand(benchmark::State& state) {
    const int rowCount = static_cast<int>(state.range(0));
    const auto& asset = GeneratedTable(rowCount);
    // Made once, before the loop, so preparing the peer from the text is not timed.
    bench::OnDemandTable peer(asset->bytes);
    {
        // The inner block frees both sets of records before timing starts, so the loop does not
        // run with two extra copies of the table in memory.
        std::vector<std::shared_ptr<game::WeaponRankAttributeConfig>> rows;
        auto ours = ConfigLoader::LoadWithTextAsset<game::WeaponRankAttributeConfig>(asset);
        std::string error = peer.Load(rows);
        if (!error.empty()) return state.SkipWithError(error.c_str());
        // The order matters: ours is tested before it is dereferenced, and the sizes before
        // std::equal, which reads as many rows from ours as the peer produced and would run past
        // the end of a shorter list. The lambda dereferences the shared pointers, since comparing
        // them directly would compare addresses.
        if (!ours || ours->size() != rows.size() ||
            !std::equal(rows.begin(), rows.end(), ours->begin(),
                        [](const auto& a, const auto& b) { return SameRecord(*a, *b); }))
            return state.SkipWithError("simdjson's records differ from ours");
    }
    for (auto _ : state) {
        std::vector<std::shared_ptr<game::WeaponRankAttributeConfig>> rows;
        // The row count is known here, so the vector's growth is kept out of the peer's figure.
        rows.reserve(static_cast<std::size_t>(rowCount));
        // An empty string means success. The records are not compared again in the loop, as the
        // check above has already covered the same bytes.
        std::string error = peer.Load(rows);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            // SkipWithError only marks the run as failed; leaving the loop is up to the caller.
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
    SetRates(state, asset->bytes.size(), rowCount);
}
BENCHMARK(BM_GeneratedTableSimdjsonOnDemand)
    ->Unit(benchmark::kMillisecond)
    ->Arg(SIZES[0])
    ->Arg(SIZES[1])
    ->Arg(SIZES[2]);

// The variable exists only so that its initializer runs before main, early enough for the kernel's
// name to appear in the context lines at the head of the report. Figures taken with different
// kernels are not directly comparable.
const bool s_KernelNamed = [] {
    benchmark::AddCustomContext("simdjson On-Demand kernel", bench::OnDemandTable::Kernel());
    return true;
}();

// The counterpart of the plain parse: it builds simdjson's DOM and fills no records, so it belongs
// beside BM_GeneratedTablePlainParse at the same 100,000 rows, not beside the full loads.
void BM_GeneratedTableSimdjsonDom(benchmark::State& state) {
    const int rowCount = static_cast<int>(state.range(0));
    const auto& asset = GeneratedTable(rowCount);
    // simdjson may read a little past the end of its input, so the text is copied once into a
    // buffer with spare bytes, outside the timing.
    simdjson::padded_string padded(asset->bytes);
    // Reusing the parser keeps its buffers between iterations. An element points into the parser's
    // own document and is invalid after the next parse, so root must not outlive its iteration.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        // get returns an error code, and zero means success, so a true condition here is a failed
        // parse.
        if (parser.parse(padded).get(root)) state.SkipWithError("simdjson parse failed");
        benchmark::DoNotOptimize(root);
    }
    SetRates(state, asset->bytes.size(), rowCount);
}
BENCHMARK(BM_GeneratedTableSimdjsonDom)->Unit(benchmark::kMillisecond)->Arg(SIZES[1]);

}  // namespace
