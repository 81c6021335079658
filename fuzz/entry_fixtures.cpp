// Arbitrary bytes as one of the entry service's fixture files or one of the client tables it
// follows (the regiment, storm boss, arena and red-packet fixtures among them), read as the service
// starts: it either starts or throws, never crashes.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/core/Log.hpp"

namespace {
namespace fs = std::filesystem;

// The fixture files beside the game states, and one player's own state.
constexpr const char* FIXTURES[] = {
    "account/fetchServerList.json", "fetchGameData/default.json",  "fetchGameData/local-ally.json",
    "server_config/main.json",      "battle/waveRewards.json",     "battle/firstPassRewards.json",
    "battle/fastExplore.json",      "administrators.json",         "antiAddiction/default.json",
    "activity/durations.json",      "activity/center.json",        "arena/store.json",
    "arena/opponents.json",         "regiment/regiments.json",     "regiment/build.json",
    "regiment/battleline.json",     "redPacket/packets.json",      "STS/boss.json",
    "edgeZone/exclusivePackages.json", "eliteBounty/bounties.json", "trade/equipmentOrders.json",
    "formulaSF/season.json",        "garage/coreRDRewards.json"};
// The client tables the service reads (the others it never opens).
constexpr const char* TABLES[] = {
    "AchievementConfig", "ActivityMissionRewardConfig", "ArmorData", "CarConfig", "CarUpgradeConfig",
    "CarUpgradeMaterialConfig", "CareerAdditionLevelUpConfig", "CareerConfig", "CareerRarityConfig",
    "CharacterConfig", "CharacterPromotionConfig", "ColdAreaConfig", "CombatLabLevelUpConfig", "CommanderConfig",
    "CommanderManualConfig", "CommanderMissionConfig", "CommanderRewardConfig", "CoreRDConfig", "DailyMissionConfig",
    "DailyWelfareConfig", "DetectPlanConfig", "DetectPlanMopUpRewardConfig", "DetectPlanRewardConfig",
    "EquipmentEntryConfig", "EquipmentEntrySpawnConfig", "EquipmentLevelUpConfig", "EquipmentRarityConfig",
    "EquipmentSuitConfig", "ExclusiveData", "ExclusiveEntryConfig", "HireTreasureConfig",
    "IntelligenceCollectConfig", "LevelUpConsumeConfig", "MAFExchangeConfig", "MainMissionConfig",
    "ManufactureLevelConfig", "MaterialData", "PropData", "RegimentBattlelineMonsterConfig", "RegimentLevelConfig",
    "RegimentSupplyOrderConfig", "RegimentSupplyWarehouseConfig", "SOARebateConfig", "SpaceTimeIncreaseConfig",
    "SpaceTimeIncreaseCostConfig", "SpaceTimeSurveyConfig", "SpaceTimeSurveyLevelupConfig",
    "SpecialEventRewardConfig", "StoreConfig", "SynchroCapacityConfig", "TA01BossAdditionConfig",
    "TA01BossDifficultyConfig", "TA02BossFireRewardConfig", "TimePortalConfig", "WeeklyMissionConfig",
    "WelfareAdConfig", "WelfareLevelConfig", "WelfareSignConfig", "WorkshopManufactureConfig"};
constexpr std::size_t FIXTURE_COUNT = std::size(FIXTURES);
constexpr std::size_t FILE_COUNT = FIXTURE_COUNT + std::size(TABLES);

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fixture folder of the files above and an empty table folder: a run writes one file, starts
// the service, and puts the file back.
struct Folders {
    fs::path fixtures, tables;
    std::vector<std::string> originals;
    Folders() {
        const fs::path root = fs::temp_directory_path() / ("fuzz_entry_fixtures_" + std::to_string(::getpid()));
        fixtures = root / "Backend";
        tables = root / "Configs";
        fs::create_directories(tables);
        for (const char* name : FIXTURES) {
            fs::create_directories((fixtures / name).parent_path());
            originals.push_back(ReadAll(fs::path("assets/Backend") / name));
            WriteAll(fixtures / name, originals.back());
        }
        engine::Log::SetEcho(false);
    }
    fs::path PathOf(std::size_t file) const {
        return file < FIXTURE_COUNT ? fixtures / FIXTURES[file]
                                    : tables / (std::string(TABLES[file - FIXTURE_COUNT]) + ".json");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folders folders;
    static backend::LocalBackend server{backend::BackendOptions{.decoder = backend::PlainEnvelopeDecoder()}};
    if (size == 0) return 0;
    // Byte 0 picks the file; the rest is its content.
    const std::size_t file = data[0] % FILE_COUNT;
    const fs::path path = folders.PathOf(file);
    WriteAll(path, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    try {
        backend::EntryService entry(server, folders.fixtures.string(), folders.tables.string());
    } catch (const std::exception&) {
    }
    if (file < FIXTURE_COUNT) WriteAll(path, folders.originals[file]);
    else fs::remove(path);
    return 0;
}
