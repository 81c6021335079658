// Arbitrary bytes as a configuration table of every record type the game packages, plain and
// protected: the loader must fail cleanly or give rows.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/account/ServerGroup.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/config/ArmorRankAttributeConfig.hpp"
#include "game/data/config/CareerAdditionLevelUpConfig.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CareerRarityConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/CharacterPromotionConfig.hpp"
#include "game/data/config/CommanderSkillConfig.hpp"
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
#include "game/data/config/RegimentBattlelineConfig.hpp"
#include "game/data/config/RegimentSupplyConfig.hpp"
#include "game/data/config/WeaponRankAttributeConfig.hpp"
#include "game/data/config/WelfareLevelConfig.hpp"
#include "game/data/config/WelfareOnlineConfig.hpp"
#include "game/debug/BattleTestEnemyConfig.hpp"
#include "game/driving/game/CarConfig.hpp"
#include "game/driving/garage/CarUpgradeConfig.hpp"
#include "game/driving/garage/CarUpgradeMaterialConfig.hpp"
#include "game/driving/garage/CoreRDConfig.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/WorkshopManufactureConfig.hpp"
#include "game/events/bosses/LeaderboardRecords.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/festival/MAFExchangeConfig.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/events/pages/EventSignInPages.hpp"
#include "game/events/pages/EventStoreConfigs.hpp"
#include "game/events/soa/SOAHireMissionConfig.hpp"
#include "game/events/soa/SOARebateConfig.hpp"
#include "game/events/soa/SOAServerMissionConfig.hpp"
#include "game/events/special/SpecialEventAmplificationConfig.hpp"
#include "game/events/special/SpecialEventConfig.hpp"
#include "game/events/special/SpecialEventMonsterConfig.hpp"
#include "game/events/special/SpecialEventRepeatModeRewardConfig.hpp"
#include "game/events/special/SpecialEventRewardConfig.hpp"
#include "game/events/travel/TA03TravelRewardConfig.hpp"
#include "game/events/travel/TA04TravelBattleSpawnConfig.hpp"
#include "game/modes/arena/JointTrainingRewardConfig.hpp"
#include "game/modes/edge_zone/ColdAreaConfig.hpp"
#include "game/modes/edge_zone/TrainingConfig.hpp"
#include "game/modes/elite_bounty/EliteBountyConfigs.hpp"
#include "game/modes/surface/DetectPlanConfig.hpp"
#include "game/modes/surface/FormulaSFPanel.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/progression/CommanderManualConfig.hpp"
#include "game/progression/CommanderMissionConfig.hpp"
#include "game/progression/CommanderRewardConfig.hpp"
#include "game/progression/TimePortalConfig.hpp"
#include "game/progression/hub/AdPackageConfig.hpp"
#include "game/progression/hub/CharacterDialogConfig.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/progression/missions/AchievementConfig.hpp"
#include "game/progression/missions/ActivityMissionConfigBase.hpp"
#include "game/progression/missions/MainMissionConfig.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseConfig.hpp"
#include "game/progression/spacetime/SpaceTimeSurveyConfig.hpp"
#include "game/regiment/RegimentData.hpp"
#include "game/roster/CombatLabLevelUpConfig.hpp"
#include "game/roster/SynchroCapacityConfig.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "game/roster/TurntableConfig.hpp"
#include "game/shop/PayManager.hpp"
#include "game/shop/mall/MallPackageConfig.hpp"
#include "game/shop/privilege/LogisticsServiceConfig.hpp"
#include "game/shop/recharge/RechargeRebateConfig.hpp"
#include "game/shop/store/StoreConfig.hpp"
#include "game/shop/welfare/DailyWelfareConfig.hpp"
#include "game/shop/welfare/WelfareAdConfig.hpp"
#include "game/shop/welfare/WelfareSignConfig.hpp"

namespace {
namespace fs = std::filesystem;

// Two resource folders: one without a key (plain tables), one with a key (protected tables).
struct Folders {
    // No key.txt is written under this root, which is what makes its tables plain ones.
    std::string plain;
    // The Configs folder here is given key.txt and nothing else. The table text comes from the
    // fuzz input in memory, so neither folder needs a table file of its own.
    std::string keyed;
    // Runs once per process, because the one instance is the static in the entry point. The
    // create_directories overloads used here throw on failure, so an unwritable temp directory
    // stops the fuzzer at its first input instead of letting it run without its folders.
    Folders() {
        // The process id gives parallel fuzzing processes separate roots, so they do not write the
        // same key file. Process 4242, for instance, works under fuzz_config_table_4242 in the
        // temp directory.
        fs::path root = fs::temp_directory_path() / ("fuzz_config_table_" + std::to_string(::getpid()));
        // The folders must exist before the key is written: an ofstream does not create parent
        // directories and would fail without a word, leaving the keyed folder with no key. A tree
        // that is already there is accepted without an error.
        fs::create_directories(root / "plain" / "Configs");
        fs::create_directories(root / "keyed" / "Configs");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the key is on disk before the first load. Binary mode and the absence of a line break
        // keep the file to exactly these bytes.
        std::ofstream(root / "keyed" / "Configs" / "key.txt", std::ios::binary) << "fuzz-table-key-0";
        plain = (root / "plain").string();
        keyed = (root / "keyed").string();
        engine::Log::SetEcho(false);
    }
};

// The choice made by the last switch. It starts as false before either folder has been set, so
// false alone does not prove that the plain folder is in use; UseFolder checks the base folder as
// well.
bool s_Keyed = false;

// Makes the plain or the keyed folder the base for the next load. The engine's base folder and key
// are state that outlives one input, so this has to run before the loader is called, and a run of
// inputs with the same choice pays for the reset only once.
void UseFolder(const Folders& folders, bool keyed) {
    // Equal flags are not enough to skip the switch. On a first input that asks for plain tables,
    // both flags are false although no folder has been set; while the base folder still reads
    // "assets", the code goes on and sets it. Afterwards the base is one of the temp folders, and
    // the flag alone decides.
    if (keyed == s_Keyed && engine::Resources::BaseFolder() != "assets") return;
    engine::Engine::Reset();  // forgets the key read from the other folder
    engine::Resources::SetBaseFolder(keyed ? folders.keyed : folders.plain);
    // Recorded last, once the reset and the new base folder are in place, so an exception from
    // either call leaves the old value and the flag never claims a switch that did not finish.
    s_Keyed = keyed;
}

// Feeds one text to the loader as a table of T. The content of the rows is not judged: a problem
// shows up as a crash, a sanitizer report or an exception, and since nothing here catches, an
// exception that leaves the loader ends the process too.
template <class T>
void Load(const std::string& text, const char* name) {
    game::ConfigLoader::TextAsset asset{name, text};
    auto rows = game::ConfigLoader::LoadWithTextAsset<T>(asset);
    // A result that tests false is the loader's refusal and a normal outcome for random bytes.
    // Otherwise the loop walks the rows, so that a broken container or row handle is touched while
    // the sanitizer is watching.
    if (rows)
        for (const auto& row : *rows) (void)row.get();
}

using Loader = void (*)(const std::string&);
// Wraps Load for one type in a lambda without captures, which is what lets it convert to the plain
// function pointer Loader; a capture would not compile in the table. FUZZ_TABLE(ArmorData) becomes
// a call of Load<game::ArmorData>(text, "ArmorData"), so the argument must be a name visible in
// namespace game. The trailing comma separates the entries.
#define FUZZ_TABLE(T) [](const std::string& text) { Load<game::T>(text, #T); },
// The first 45 keep the places their seeds were made for; new types go at the end.
// clang-format off
constexpr Loader LOADERS[] = {
    FUZZ_TABLE(WeaponData)
    FUZZ_TABLE(WeaponRankAttributeConfig)
    FUZZ_TABLE(ArmorData)
    FUZZ_TABLE(OrnamentData)
    FUZZ_TABLE(OrnamentRankAttributeConfig)
    FUZZ_TABLE(ExclusiveData)
    FUZZ_TABLE(MaterialData)
    FUZZ_TABLE(PropData)
    FUZZ_TABLE(EquipmentSuitConfig)
    FUZZ_TABLE(EquipmentLevelUpConfig)
    FUZZ_TABLE(EquipmentRarityConfig)
    FUZZ_TABLE(ExclusiveLevelUpConfig)
    FUZZ_TABLE(EquipmentEntryConfig)
    FUZZ_TABLE(EquipmentEntrySpawnConfig)
    FUZZ_TABLE(WorkshopManufactureConfig)
    FUZZ_TABLE(ManufactureLevelConfig)
    FUZZ_TABLE(LevelUpConsumeConfig)
    FUZZ_TABLE(LevelGrowth)
    FUZZ_TABLE(RarityGrowth)
    FUZZ_TABLE(CommanderManualConfig)
    FUZZ_TABLE(CommanderSkillConfig)
    FUZZ_TABLE(CommanderConfig)
    FUZZ_TABLE(SpecialEventMonsterConfig)
    FUZZ_TABLE(SpecialEventConfig)
    FUZZ_TABLE(SpecialEventRewardConfig)
    FUZZ_TABLE(SpecialEventRepeatModeRewardConfig)
    FUZZ_TABLE(SpecialEventAmplificationConfig)
    FUZZ_TABLE(ColdAreaConfig)
    FUZZ_TABLE(TrainingConfig)
    FUZZ_TABLE(MonsterSpecialConfig)
    FUZZ_TABLE(InitWaveConfig)
    FUZZ_TABLE(WelfareOnlineConfig)
    FUZZ_TABLE(WelfareLevelConfig)
    FUZZ_TABLE(ActivityMissionRewardConfig)
    FUZZ_TABLE(HireTreasureConfig)
    FUZZ_TABLE(IntelligenceCollectConfig)
    FUZZ_TABLE(CareerConfig)
    FUZZ_TABLE(CarConfig)
    FUZZ_TABLE(CharacterConfig)
    FUZZ_TABLE(PersonalityConfig)
    FUZZ_TABLE(SkillConfig)
    FUZZ_TABLE(TeamAdditionConfig)
    FUZZ_TABLE(AchievementConfig)
    FUZZ_TABLE(ActivityCenterStoreConfig)
    FUZZ_TABLE(AdPackageConfig)
    FUZZ_TABLE(ArmorRankAttributeConfig)
    FUZZ_TABLE(BattleTestEnemyConfig)
    FUZZ_TABLE(CarUpgradeConfig)
    FUZZ_TABLE(CarUpgradeMaterialConfig)
    FUZZ_TABLE(CareerAdditionLevelUpConfig)
    FUZZ_TABLE(CareerRarityConfig)
    FUZZ_TABLE(CharacterDialogConfig)
    FUZZ_TABLE(CharacterPromotionConfig)
    FUZZ_TABLE(CombatLabLevelUpConfig)
    FUZZ_TABLE(CommanderMissionConfig)
    FUZZ_TABLE(CommanderRewardConfig)
    FUZZ_TABLE(CoreRDConfig)
    FUZZ_TABLE(DailyMissionConfig)
    FUZZ_TABLE(DailyWelfareConfig)
    FUZZ_TABLE(DetectPlanConfig)
    FUZZ_TABLE(DetectPlanMopUpRewardConfig)
    FUZZ_TABLE(DetectPlanRewardConfig)
    FUZZ_TABLE(EliteBountySpawnConfig)
    FUZZ_TABLE(EliteMonsterConfig)
    FUZZ_TABLE(ExclusiveEntryConfig)
    FUZZ_TABLE(FirstRechargeGiftConfigBT)
    FUZZ_TABLE(FormulaSFMapConfig)
    FUZZ_TABLE(FormulaSFRewardConfig)
    FUZZ_TABLE(JointTrainingRewardConfig)
    FUZZ_TABLE(LogisticsServiceConfig)
    FUZZ_TABLE(MAFExchangeConfig)
    FUZZ_TABLE(MainMissionConfig)
    FUZZ_TABLE(MallPackageConfig)
    FUZZ_TABLE(MonsterConfig)
    FUZZ_TABLE(MonsterSpawnConfig)
    FUZZ_TABLE(ProductPriceConfig)
    FUZZ_TABLE(RechargeBadgeRebateConfig)
    FUZZ_TABLE(RechargeItemRebateConfig)
    FUZZ_TABLE(RechargeRebateConfig)
    FUZZ_TABLE(RegimentBattlelineMonsterConfig)
    FUZZ_TABLE(RegimentBattlelineRewardConfig)
    FUZZ_TABLE(RegimentLevelConfig)
    FUZZ_TABLE(RegimentSupplyOrderConfig)
    FUZZ_TABLE(RegimentSupplyWarehouseConfig)
    FUZZ_TABLE(SOAHireMissionConfig)
    FUZZ_TABLE(SOAPackageConfig)
    FUZZ_TABLE(SOARankingRewardConfig)
    FUZZ_TABLE(SOARebateConfig)
    FUZZ_TABLE(SOAServerMissionConfig)
    FUZZ_TABLE(ServerGroup)
    FUZZ_TABLE(SpaceTimeIncreaseConfig)
    FUZZ_TABLE(SpaceTimeIncreaseCostConfig)
    FUZZ_TABLE(SpaceTimeSurveyConfig)
    FUZZ_TABLE(SpaceTimeSurveyLevelupConfig)
    FUZZ_TABLE(StoreConfig)
    FUZZ_TABLE(SynchroCapacityConfig)
    FUZZ_TABLE(TA01BossAdditionConfig)
    FUZZ_TABLE(TA01BossDifficultyConfig)
    FUZZ_TABLE(TA01MissionConfig)
    FUZZ_TABLE(TA01PackageConfig)
    FUZZ_TABLE(TA01SignInConfig)
    FUZZ_TABLE(TA01StoreConfig)
    FUZZ_TABLE(TA02BossFireRewardConfig)
    FUZZ_TABLE(TA02MissionConfig)
    FUZZ_TABLE(TA02PackageConfig)
    FUZZ_TABLE(TA02RankingRewardConfig)
    FUZZ_TABLE(TA02SignInConfig)
    FUZZ_TABLE(TA02StoreConfig)
    FUZZ_TABLE(TA03MissionConfig)
    FUZZ_TABLE(TA03PackageConfig)
    FUZZ_TABLE(TA03SignInConfig)
    FUZZ_TABLE(TA03StoreConfig)
    FUZZ_TABLE(TA03TravelRewardConfig)
    FUZZ_TABLE(TA04MissionConfig)
    FUZZ_TABLE(TA04PackageConfig)
    FUZZ_TABLE(TA04SignInConfig)
    FUZZ_TABLE(TA04StoreConfig)
    FUZZ_TABLE(TA04TravelBattleSpawnConfig)
    FUZZ_TABLE(TeamAdditionDescriptionConfig)
    FUZZ_TABLE(TimePortalConfig)
    FUZZ_TABLE(TurntableConfig)
    FUZZ_TABLE(UnlockConfig)
    FUZZ_TABLE(WeeklyMissionConfig)
    FUZZ_TABLE(WelfareAdConfig)
    FUZZ_TABLE(WelfareSignConfig)
};
// clang-format on
#undef FUZZ_TABLE
// Taken from the array, so it follows when a type is added; it is 125 now. The selector has seven
// bits, values 0 to 127, so 125, 126 and 127 wrap round to entries 0, 1 and 2. Growing the table
// changes what those three select, and an entry past index 127 could not be reached.
constexpr std::size_t TABLE_COUNT = sizeof(LOADERS) / sizeof(LOADERS[0]);
}  // namespace

// One input is one table load: the first byte chooses folder and record type, and the remaining
// bytes are the table text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first call, even if that input is empty, and kept for the life of the process,
    // so the directories and the key are written only once.
    static const Folders folders;
    // An empty input has no selector byte, and the reads of data[0] below would go out of bounds.
    if (size == 0) return 0;
    // Byte 0: bit 0 picks the protected folder, the rest the record type.
    UseFolder(folders, (data[0] & 1) != 0);
    // A first byte of 5 has bit 0 set, so the keyed folder is in use, and 5 >> 1 = 2 selects
    // ArmorData; a 4 loads the same type from the plain folder. The length is passed explicitly,
    // so zero bytes inside the table are kept, and an input of one byte tests the empty table.
    LOADERS[(data[0] >> 1) % TABLE_COUNT](std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
