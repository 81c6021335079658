// Configuration tables: packaged JSON arrays of records (optionally XXTEA-protected), loaded by
// record type, and the shared tables with their lookups.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Operation.hpp"
#include "engine/json/Json.hpp"
#include "game/data/config/ConfigAttributes.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace game {

// Rows in table order; records are shared, so a change to one is seen by every later caller.
template <class T>
using ConfigList = std::vector<std::shared_ptr<T>>;

// The first row that `pred` accepts, or null.
template <class T, class Pred>
std::shared_ptr<T> FirstRow(const ConfigList<T>& rows, Pred pred) {
    for (const auto& row : rows)
        if (pred(*row)) return row;
    return nullptr;
}

struct ItemDataBase;
struct EquipmentDataBase;
struct WeaponData;
struct ArmorData;
struct OrnamentData;
struct MaterialData;
struct PropData;
struct ExclusiveData;
struct WeaponRankAttributeConfig;
struct ArmorRankAttributeConfig;
struct OrnamentRankAttributeConfig;
struct EquipmentSuitConfig;
struct LevelUpConsumeConfig;
struct EquipmentLevelUpConfig;
struct EquipmentRarityConfig;
struct ExclusiveLevelUpConfig;
struct CommanderManualConfig;
struct WelfareOnlineConfig;
struct WelfareLevelConfig;
struct CharacterPromotionConfig;
struct EquipmentEntryConfig;
struct EquipmentEntrySpawnConfig;
struct WorkshopManufactureConfig;
struct ManufactureLevelConfig;
struct ActivityMissionRewardConfig;
struct HireTreasureConfig;
struct MonsterSpecialConfig;
struct ColdAreaConfig;
struct TrainingConfig;
struct SpecialEventMonsterConfig;
struct SpecialEventConfig;
struct SpecialEventRewardConfig;
struct SpecialEventAmplificationConfig;
struct CommanderSkillConfig;
struct CommanderConfig;
struct InitWaveConfig;
struct IntelligenceCollectConfig;
struct ExclusiveEntryConfig;
struct MonsterSpawnConfig;
struct Reward;
enum class EdgeZoneType : int;
struct SpecialEventRepeatModeRewardConfig;
struct RarityGrowth;
struct LevelGrowth;
enum class MaterialType : int;
enum class EquipmentSuitName : int;
enum class EntryType : int;
enum class WorkshopItemType : int;
enum class MissionRaceType : int;
enum class AttributeType : int;
enum class AmplificationType : int;
enum class CommanderSkillType : int;

class ConfigLoader {
public:
    // A packaged text resource as loaded: its file name without path, and its raw bytes.
    struct TextAsset {
        std::string name;
        std::string bytes;
    };
    template <class T>
    using Loaded = std::optional<ConfigList<T>>;  // null when the table is missing or unreadable

    static constexpr std::string_view configRootPath = "Configs/";
    // The table key read from the resource "Configs/key" at first use; null when tables are plain.
    static const std::optional<std::string>& configKey();
    // Tables are read with the ignore marker cleared, so a record's backend-omitted columns fill too.
    static const engine::json::Options& SerializerSettings();

    template <class T>
    static std::string GetConfigFilePath();
    // Each call reads and parses anew; a missing resource gives null without a log line.
    template <class T>
    static Loaded<T> Load();
    template <class T>
    static Loaded<T> LoadWithTextAsset(const std::optional<TextAsset>& textAsset);
    // Completes on the main thread in a later frame.
    template <class T>
    static typename engine::Operation<Loaded<T>>::Ptr LoadAsync();
    // `addressablePath` is used as it stands, without the root path or the record's file name.
    template <class T>
    static typename engine::Operation<Loaded<T>>::Ptr LoadWithAddressableAsync(std::string addressablePath);

    // The shared slot of T's table: loaded on first access and kept. A missing or unreadable table
    // logs an error and reads as empty; the next access tries again.
    template <class T>
    static const ConfigList<T>& Shared();
    template <class T>
    static bool IsShared();  // the slot holds a loaded table

    // Shared tables, loaded on first access and kept. A missing or unreadable table logs an error
    // and reads as empty; the next access tries again.
    static const ConfigList<WeaponData>& weaponConfigs();
    static const ConfigList<WeaponRankAttributeConfig>& weaponRankAttributeConfigs();
    static const ConfigList<ArmorData>& armorConfigs();
    static const ConfigList<ArmorRankAttributeConfig>& armorRankAttributeConfigs();
    static const ConfigList<OrnamentData>& ornamentConfigs();
    static const ConfigList<OrnamentRankAttributeConfig>& ornamentRankAttributeConfigs();
    static const ConfigList<ExclusiveData>& exclusiveConfigs();
    static const ConfigList<EquipmentDataBase>& equipmentConfigs();  // weapons, armours, ornaments, exclusive gear
    static const ConfigList<MaterialData>& materialConfigs();
    static const ConfigList<PropData>& propConfigs();
    static const ConfigList<ItemDataBase>& itemConfigs();  // equipment, materials, props
    static const std::unordered_map<int, std::shared_ptr<ItemDataBase>>& itemConfigDict();
    static const ConfigList<EquipmentSuitConfig>& equipmentSuitConfigs();
    static const ConfigList<LevelUpConsumeConfig>& levelUpConsumeConfig();
    static const std::unordered_map<int, float>& levelGrowthDict();
    static const std::unordered_map<int, float>& rarityGrowthDict();
    static const ConfigList<EquipmentLevelUpConfig>& equipmentLevelUpConfigs();
    static const ConfigList<EquipmentRarityConfig>& equipmentRarityConfigs();
    static const ConfigList<ExclusiveLevelUpConfig>& exclusiveLevelUpConfigs();
    static const ConfigList<CommanderManualConfig>& commanderManualConfigs();
    static const ConfigList<WelfareOnlineConfig>& welfareOnlineConfigs();
    static const ConfigList<WelfareLevelConfig>& welfareLevelConfigs();
    static const ConfigList<CharacterPromotionConfig>& memberPromotionConfigs();
    static const ConfigList<EquipmentEntryConfig>& equipmentEntryConfigs();
    static const ConfigList<EquipmentEntrySpawnConfig>& equipmentEntrySpawnConfigs();
    static const ConfigList<WorkshopManufactureConfig>& workshopManufactureConfig();
    static const ConfigList<ManufactureLevelConfig>& manufactureLevelConfigs();
    static const ConfigList<ActivityMissionRewardConfig>& activityRewardConfigs();
    static const ConfigList<HireTreasureConfig>& hireTreasureConfigs();
    static const ConfigList<MonsterSpecialConfig>& monsterSpecialConfigs();
    static const ConfigList<ColdAreaConfig>& coldAreaConfigs();
    static const ConfigList<TrainingConfig>& trainingConfigs();
    static const ConfigList<SpecialEventMonsterConfig>& specialEventMonsterConfigs();
    static const ConfigList<SpecialEventConfig>& specialEventConfigs();
    static const ConfigList<SpecialEventRewardConfig>& specialEventRewardConfigs();
    static const ConfigList<SpecialEventRewardConfig>& specialEventRepeatModeRewardConfigs();
    static const ConfigList<SpecialEventAmplificationConfig>& specialEventAmplificationConfigs();
    static const ConfigList<CommanderSkillConfig>& commanderSkillConfigs();
    static const ConfigList<CommanderConfig>& commanderConfigs();
    static const ConfigList<InitWaveConfig>& initWaveConfigs();
    static const ConfigList<IntelligenceCollectConfig>& intelligenceCollectConfigs();
    static const ConfigList<ExclusiveEntryConfig>& exclusiveEntryConfigs();

    // Lookups scan in table order and return the first match, or null.
    static ConfigList<MaterialData> GetMaterialConfigs(MaterialType materialType);
    static std::shared_ptr<MaterialData> GetMaterialConfig(int id);
    static ConfigList<MaterialData> GetEquipmentMaterialConfigs();
    static ConfigList<MaterialData> GetTransferCertificateConfigs();
    static std::shared_ptr<ItemDataBase> FindItemConfig(int id);
    static std::shared_ptr<EquipmentSuitConfig> GetEquipmentSuitConfigByName(EquipmentSuitName equipmentSuitName);
    // By position: level clamped to 1 .. row count; null only for an empty table.
    static std::shared_ptr<LevelUpConsumeConfig> GetLevelUpConsumeConfig(int level);
    static float GetLevelGrowth(int level);    // 1 when absent
    static float GetRarityGrowth(int rarity);  // 1 when absent
    static std::shared_ptr<EquipmentLevelUpConfig> GetEquipmentLevelUpConfig(int level);
    // When absent: a fresh row (rarity 0, growth 1, maxLevel 10) that is not added to the table.
    static std::shared_ptr<EquipmentRarityConfig> GetEquipmentRarityConfig(int rarity);
    static std::shared_ptr<ExclusiveLevelUpConfig> GetExclusiveLevelUpConfig(int level);
    static std::shared_ptr<CommanderManualConfig> GetCommanderManualConfig(int chapter, int page);
    static std::shared_ptr<CharacterPromotionConfig> GetMemberPromotionConfig(int rarity);
    static std::shared_ptr<EquipmentEntryConfig> GetEquipmentEntryConfig(EntryType type);
    static std::shared_ptr<EquipmentEntryConfig> GetEquipmentEntryConfig(int entryIndex);
    static std::shared_ptr<EquipmentEntrySpawnConfig> GetEquipmentEntrySpawnConfig(int rarity);
    static std::shared_ptr<WorkshopManufactureConfig> GetWorkshopManufactureConfig(int manufactureLevel,
                                                                                   WorkshopItemType itemType);
    static std::shared_ptr<ManufactureLevelConfig> GetManufactureLevelConfig(int level);
    static ConfigList<ActivityMissionRewardConfig> GetActivityRewardConfigs(MissionRaceType raceType);
    static std::shared_ptr<MonsterSpecialConfig> GetMonsterSpecialConfig(AttributeType type);
    static std::shared_ptr<MonsterSpecialConfig> GetMonsterSpecialConfig(int typeIndex);
    static std::shared_ptr<SpecialEventConfig> GetSpecialEventConfig(int eventId);
    static std::shared_ptr<SpecialEventRewardConfig> GetSpecialEventRewardConfig(int eventId, int rewardIndex);
    static std::shared_ptr<SpecialEventRewardConfig> GetSpecialEventRepeatModeRewardConfig(int eventId,
                                                                                           int rewardIndex);
    static std::shared_ptr<SpecialEventAmplificationConfig> GetSpecialEventAmplificationConfig(
        AmplificationType amplificationType);
    static std::shared_ptr<CommanderSkillConfig> GetCommanderSkillConfig(CommanderSkillType skillType);
    static int GetIntelligenceTotalWeight();

    // ---- Computations over the tables. A look-up that the tables cannot answer logs an error and
    // gives the safe result named on the line (null, 0 or the levels reached so far).
    static int GetEquipmentLevelTotalExpNeeded(int level, int rank);  // from level 0; rank clamped to 1 .. 10
    static int GetEquipmentLevelByExp(int exp, int rank);  // the highest level `exp` pays for, capped at the table
    static int GetEquipmentBaseExpByRank(int rank);        // what a level-1 equipment is worth
    static int GetExclusiveLevelTotalExpNeeded(int level, int rarity);  // from level 1; rarity clamped to 3 .. 5
    static int GetExclusiveLevelByExp(int exp, int rarity);             // a zero requirement ends the levels
    static int GetExclusiveBaseExpByRarity(int rarity);
    // (count of item 408001, count of item 408002); the remainder below 40 is dropped.
    static std::pair<int, int> GetDebrisCrystalCountByExp(int exp);
    // (equipment id, rarity), drawn in the order item type, sub-type, rarity; (0, 0) without a row.
    static std::pair<int, int> GetRandomManufactureEquipmentInfo(int manufactureLevel,
                                                                 RandomSource& rng = DefaultRandom());
    static int GetRandomManufactureMaterial(int manufactureLevel,
                                            RandomSource& rng = DefaultRandom());  // 1 without a row
    // Kept per zone and stage for the process: every call for the pair returns the same list.
    static std::shared_ptr<const std::vector<Reward>> CalculateEdgeZoneRewards(EdgeZoneType zoneType, int index);
    // The row `wave - 1` places after the area's first row (index = areaNumber, wave 1); null when absent.
    static std::shared_ptr<ColdAreaConfig> GetColdAreaConfig(int areaNumber, int wave);
    static std::shared_ptr<TrainingConfig> GetTrainingConfig(int index, int wave);
    static int GetColdAreaCount();                    // rows that carry an area number
    static int GetColdAreaWaveCount(int areaNumber);  // 0 for an unknown area
    // In repeat mode a copy of the row with the repeat-mode level, rate and rarity; the table keeps its own.
    static std::shared_ptr<MonsterSpawnConfig> GetSpecialEventMonsterSpawnConfig(int eventId, int monsterIndex);
    static float GetExclusiveEntryValue(EntryType entryType, const std::vector<float>& values);  // 0 for none

    // Clears a cache when the engine resets, so each test starts without tables.
    static void OnReset(void (*clear)());

private:
    using EdgeZoneRewards = std::map<int, std::shared_ptr<const std::vector<Reward>>>;  // by stage index
    static std::map<EdgeZoneType, EdgeZoneRewards> s_EdgeZoneRewardsDict;  // cleared when the engine resets

    static std::optional<TextAsset> ReadResource(const std::string& path);
    // The table's JSON text, decrypted when a key exists; null (logged) when it cannot be decrypted.
    static std::optional<std::string> TableText(const TextAsset& textAsset);
    static void LogParseFailure(const std::string& name, const std::string& error);
    static std::string UnqualifiedName(const std::type_info& type);
    static void LogMissingTable(const std::string& path);
    template <class T>
    static std::optional<ConfigList<T>>& Slot();
};

// ---- Implementation

template <class T>
std::string ConfigLoader::GetConfigFilePath() {
    if constexpr (requires { T::CONFIGUABLE.fileName; }) {
        if (!T::CONFIGUABLE.fileName.empty()) return std::string(configRootPath) + std::string(T::CONFIGUABLE.fileName);
    }
    static const std::string name = UnqualifiedName(typeid(T));
    return std::string(configRootPath) + name;
}

template <class T>
std::optional<ConfigList<T>>& ConfigLoader::Slot() {
    static std::optional<ConfigList<T>> slot;
    static const bool registered = (OnReset([] { Slot<T>().reset(); }), true);
    (void)registered;
    return slot;
}

template <class T>
const ConfigList<T>& ConfigLoader::Shared() {
    std::optional<ConfigList<T>>& slot = Slot<T>();
    if (!slot) slot = Load<T>();
    if (slot) return *slot;
    LogMissingTable(GetConfigFilePath<T>());
    static const ConfigList<T> empty;
    return empty;
}

template <class T>
bool ConfigLoader::IsShared() {
    return Slot<T>().has_value();
}

template <class T>
ConfigLoader::Loaded<T> ConfigLoader::Load() {
    return LoadWithTextAsset<T>(ReadResource(GetConfigFilePath<T>()));
}

template <class T>
ConfigLoader::Loaded<T> ConfigLoader::LoadWithTextAsset(const std::optional<TextAsset>& textAsset) {
    if (!textAsset) return std::nullopt;
    // Plain tables are read where they lie; only encrypted ones need a decrypted copy.
    std::optional<std::string> decrypted;
    std::string_view text = textAsset->bytes;
    if (configKey()) {
        decrypted = TableText(*textAsset);
        if (!decrypted) return std::nullopt;
        text = *decrypted;
    }
    engine::json::Result<ConfigList<T>> rows = engine::json::FromJson<ConfigList<T>>(text, SerializerSettings());
    if (!rows) {
        LogParseFailure(textAsset->name, rows.Error());
        return std::nullopt;
    }
    // Row positions matter to lookups, so a null row fails the table rather than being dropped.
    const ConfigList<T>& list = rows.Get();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) {
            LogParseFailure(textAsset->name, std::string("[").append(std::to_string(i)).append("]: a row is null"));
            return std::nullopt;
        }
    }
    return std::move(rows).Take();
}

template <class T>
typename engine::Operation<ConfigLoader::Loaded<T>>::Ptr ConfigLoader::LoadAsync() {
    return LoadWithAddressableAsync<T>(GetConfigFilePath<T>());
}

template <class T>
typename engine::Operation<ConfigLoader::Loaded<T>>::Ptr ConfigLoader::LoadWithAddressableAsync(
    std::string addressablePath) {
    auto operation = engine::Operation<Loaded<T>>::Create();
    engine::Engine::Post([operation, path = std::move(addressablePath)] {
        operation->Complete(LoadWithTextAsset<T>(ReadResource(path)));
    });
    return operation;
}

// Each shared table's loader is compiled once, in its group's source under
// game/data/config/tables/ (GAME_CONFIG_TABLE there, its line here), so a new table adds one
// small instantiation instead of growing one source that holds them all.
#define GAME_CONFIG_TABLE_MEMBERS(kind, T)                                                                       \
    kind std::string ConfigLoader::GetConfigFilePath<T>();                                                       \
    kind ConfigLoader::Loaded<T> ConfigLoader::Load<T>();                                                        \
    kind ConfigLoader::Loaded<T> ConfigLoader::LoadWithTextAsset<T>(const std::optional<TextAsset>&);            \
    kind engine::Operation<ConfigLoader::Loaded<T>>::Ptr ConfigLoader::LoadAsync<T>();                           \
    kind engine::Operation<ConfigLoader::Loaded<T>>::Ptr ConfigLoader::LoadWithAddressableAsync<T>(std::string); \
    kind const ConfigList<T>& ConfigLoader::Shared<T>();                                                         \
    kind bool ConfigLoader::IsShared<T>();                                                                       \
    kind std::optional<ConfigList<T>>& ConfigLoader::Slot<T>();
#define GAME_CONFIG_TABLE(T) GAME_CONFIG_TABLE_MEMBERS(template, T)
#define GAME_EXTERN_CONFIG_TABLE(T) GAME_CONFIG_TABLE_MEMBERS(extern template, T)

GAME_EXTERN_CONFIG_TABLE(WeaponData)
GAME_EXTERN_CONFIG_TABLE(WeaponRankAttributeConfig)
GAME_EXTERN_CONFIG_TABLE(ArmorData)
GAME_EXTERN_CONFIG_TABLE(ArmorRankAttributeConfig)
GAME_EXTERN_CONFIG_TABLE(OrnamentData)
GAME_EXTERN_CONFIG_TABLE(OrnamentRankAttributeConfig)
GAME_EXTERN_CONFIG_TABLE(ExclusiveData)
GAME_EXTERN_CONFIG_TABLE(MaterialData)
GAME_EXTERN_CONFIG_TABLE(PropData)
GAME_EXTERN_CONFIG_TABLE(EquipmentSuitConfig)
GAME_EXTERN_CONFIG_TABLE(EquipmentLevelUpConfig)
GAME_EXTERN_CONFIG_TABLE(EquipmentRarityConfig)
GAME_EXTERN_CONFIG_TABLE(ExclusiveLevelUpConfig)
GAME_EXTERN_CONFIG_TABLE(EquipmentEntryConfig)
GAME_EXTERN_CONFIG_TABLE(EquipmentEntrySpawnConfig)
GAME_EXTERN_CONFIG_TABLE(ExclusiveEntryConfig)
GAME_EXTERN_CONFIG_TABLE(WorkshopManufactureConfig)
GAME_EXTERN_CONFIG_TABLE(ManufactureLevelConfig)
GAME_EXTERN_CONFIG_TABLE(LevelUpConsumeConfig)
GAME_EXTERN_CONFIG_TABLE(LevelGrowth)
GAME_EXTERN_CONFIG_TABLE(RarityGrowth)
GAME_EXTERN_CONFIG_TABLE(CharacterPromotionConfig)
GAME_EXTERN_CONFIG_TABLE(CommanderManualConfig)
GAME_EXTERN_CONFIG_TABLE(CommanderSkillConfig)
GAME_EXTERN_CONFIG_TABLE(CommanderConfig)
GAME_EXTERN_CONFIG_TABLE(SpecialEventMonsterConfig)
GAME_EXTERN_CONFIG_TABLE(SpecialEventConfig)
GAME_EXTERN_CONFIG_TABLE(SpecialEventRewardConfig)
GAME_EXTERN_CONFIG_TABLE(SpecialEventRepeatModeRewardConfig)
GAME_EXTERN_CONFIG_TABLE(SpecialEventAmplificationConfig)
GAME_EXTERN_CONFIG_TABLE(ColdAreaConfig)
GAME_EXTERN_CONFIG_TABLE(TrainingConfig)
GAME_EXTERN_CONFIG_TABLE(MonsterSpecialConfig)
GAME_EXTERN_CONFIG_TABLE(InitWaveConfig)
GAME_EXTERN_CONFIG_TABLE(WelfareOnlineConfig)
GAME_EXTERN_CONFIG_TABLE(WelfareLevelConfig)
GAME_EXTERN_CONFIG_TABLE(ActivityMissionRewardConfig)
GAME_EXTERN_CONFIG_TABLE(HireTreasureConfig)
GAME_EXTERN_CONFIG_TABLE(IntelligenceCollectConfig)

}  // namespace game
