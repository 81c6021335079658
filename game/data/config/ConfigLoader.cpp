#include "game/data/config/ConfigLoader.hpp"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/crypto/Xxtea.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/config/ArmorRankAttributeConfig.hpp"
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
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/data/config/OrnamentRankAttributeConfig.hpp"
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
#include "game/events/SpecialEventRewardConfig.hpp"
#include "game/modes/ColdAreaConfig.hpp"
#include "game/modes/TrainingConfig.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/progression/CommanderManualConfig.hpp"

namespace game {

namespace {

// A parser error can quote values of the table; only its start is logged.
constexpr std::size_t MAX_LOGGED_ERROR = 160;

std::string Shorten(const std::string& text) {
    if (text.size() <= MAX_LOGGED_ERROR) return text;
    std::size_t end = MAX_LOGGED_ERROR;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // whole UTF-8 characters
    return text.substr(0, end) + "…";
}

struct State {
    std::optional<std::optional<std::string>> key;  // outer: read yet
    std::vector<void (*)()> clears;
};

State& GetState() {
    static State state;
    return state;
}

struct ResetHook final : engine::FrameSystem {
    ResetHook() { engine::Engine::AddSystem(this); }
    void OnReset() override {
        GetState().key.reset();
        for (auto clear : GetState().clears) clear();
    }
};

// Derived tables are kept once all the tables they come from have loaded.
template <class T>
struct Derived {
    static std::optional<T>& Slot() {
        static std::optional<T> slot;
        static const bool registered = [] {
            static ResetHook hook;
            GetState().clears.push_back([] { Slot().reset(); });
            return true;
        }();
        (void)registered;
        return slot;
    }
    template <class Build>
    static const T& Get(Build build) {
        std::optional<T>& slot = Slot();
        if (slot) return *slot;
        bool complete = true;
        T built = build(complete);
        if (complete) return slot.emplace(std::move(built));
        static T last;
        last = std::move(built);
        return last;
    }
};

template <class T, class Pred>
std::shared_ptr<T> First(const ConfigList<T>& rows, Pred pred) {
    for (const auto& row : rows)
        if (pred(*row)) return row;
    return nullptr;
}

template <class T, class Pred>
ConfigList<T> All(const ConfigList<T>& rows, Pred pred) {
    ConfigList<T> found;
    for (const auto& row : rows)
        if (pred(*row)) found.push_back(row);
    return found;
}

// Takes the table through its accessor, so that its reader is instantiated in one source only.
template <class Base, class T>
void Append(ConfigList<Base>& out, bool& complete, const ConfigList<T>& (*table)()) {
    const ConfigList<T>& rows = table();
    complete = complete && ConfigLoader::IsShared<T>();
    out.insert(out.end(), rows.begin(), rows.end());
}

template <class Row>
std::unordered_map<int, float> GrowthDict(bool& complete, int Row::*key) {
    std::unordered_map<int, float> dict;
    ConfigLoader::Loaded<Row> rows = ConfigLoader::Load<Row>();
    if (!rows) {
        complete = false;
        return dict;
    }
    for (const auto& row : *rows) dict[(*row).*key] = row->growth;
    return dict;
}

float GrowthOf(const std::unordered_map<int, float>& dict, int key) {
    auto it = dict.find(key);
    return it == dict.end() ? 1.0f : it->second;
}

}  // namespace

// ---- Loading

const std::optional<std::string>& ConfigLoader::configKey() {
    static ResetHook hook;
    State& state = GetState();
    if (!state.key) {
        std::optional<std::string> text = engine::Resources::LoadText(std::string(configRootPath) + "key");
        state.key.emplace(text && !text->empty() ? std::move(text) : std::nullopt);
    }
    return *state.key;
}

const engine::json::Options& ConfigLoader::SerializerSettings() {
    static const engine::json::Options options{.includeIgnored = true};
    return options;
}

std::optional<ConfigLoader::TextAsset> ConfigLoader::ReadResource(const std::string& path) {
    std::optional<std::string> bytes = engine::Resources::LoadText(path);
    if (!bytes) return std::nullopt;
    std::size_t slash = path.find_last_of('/');
    return TextAsset{slash == std::string::npos ? path : path.substr(slash + 1), std::move(*bytes)};
}

std::optional<std::string> ConfigLoader::TableText(const TextAsset& textAsset) {
    const std::optional<std::string>& key = configKey();
    if (!key) return textAsset.bytes;
    std::optional<std::string> text = engine::crypto::Xxtea::DecryptString(textAsset.bytes, *key);
    if (!text) engine::Log::Error("配置表[" + textAsset.name + "]解密失败");
    return text;
}

void ConfigLoader::LogParseFailure(const std::string& name, const std::string& error) {
    engine::Log::Error("配置表[" + name + "]加载失败");
    engine::Log::Error(Shorten(error));
}

void ConfigLoader::LogMissingTable(const std::string& path) {
    engine::Log::Error("配置表[" + path + "]不可用，按空表处理");
}

std::string ConfigLoader::UnqualifiedName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void ConfigLoader::OnReset(void (*clear)()) {
    static ResetHook hook;
    GetState().clears.push_back(clear);
}

// ---- Derived tables

const ConfigList<EquipmentDataBase>& ConfigLoader::equipmentConfigs() {
    return Derived<ConfigList<EquipmentDataBase>>::Get([](bool& complete) {
        ConfigList<EquipmentDataBase> rows;
        Append<EquipmentDataBase>(rows, complete, &ConfigLoader::weaponConfigs);
        Append<EquipmentDataBase>(rows, complete, &ConfigLoader::armorConfigs);
        Append<EquipmentDataBase>(rows, complete, &ConfigLoader::ornamentConfigs);
        Append<EquipmentDataBase>(rows, complete, &ConfigLoader::exclusiveConfigs);
        return rows;
    });
}

const ConfigList<ItemDataBase>& ConfigLoader::itemConfigs() {
    return Derived<ConfigList<ItemDataBase>>::Get([](bool& complete) {
        const ConfigList<EquipmentDataBase>& equipment = equipmentConfigs();
        complete = Derived<ConfigList<EquipmentDataBase>>::Slot().has_value();
        ConfigList<ItemDataBase> rows(equipment.begin(), equipment.end());
        Append<ItemDataBase>(rows, complete, &ConfigLoader::materialConfigs);
        Append<ItemDataBase>(rows, complete, &ConfigLoader::propConfigs);
        return rows;
    });
}

const std::unordered_map<int, std::shared_ptr<ItemDataBase>>& ConfigLoader::itemConfigDict() {
    using Dict = std::unordered_map<int, std::shared_ptr<ItemDataBase>>;
    return Derived<Dict>::Get([](bool& complete) {
        const ConfigList<ItemDataBase>& items = itemConfigs();
        complete = Derived<ConfigList<ItemDataBase>>::Slot().has_value();
        Dict dict;
        for (const auto& item : items)
            if (item->id != 0) dict[item->id] = item;  // a later record with the same id wins
        return dict;
    });
}

// Tag types keep the two growth dictionaries apart.
struct LevelGrowthTag : std::unordered_map<int, float> {};
struct RarityGrowthTag : std::unordered_map<int, float> {};

const std::unordered_map<int, float>& ConfigLoader::levelGrowthDict() {
    return Derived<LevelGrowthTag>::Get(
        [](bool& complete) { return LevelGrowthTag{GrowthDict<LevelGrowth>(complete, &LevelGrowth::level)}; });
}

const std::unordered_map<int, float>& ConfigLoader::rarityGrowthDict() {
    return Derived<RarityGrowthTag>::Get(
        [](bool& complete) { return RarityGrowthTag{GrowthDict<RarityGrowth>(complete, &RarityGrowth::rarity)}; });
}

const ConfigList<SpecialEventRewardConfig>& ConfigLoader::specialEventRepeatModeRewardConfigs() {
    struct RepeatModeTag : ConfigList<SpecialEventRewardConfig> {};
    return Derived<RepeatModeTag>::Get([](bool& complete) {
        RepeatModeTag rows;
        Append<SpecialEventRewardConfig>(rows, complete, &ConfigLoader::Shared<SpecialEventRepeatModeRewardConfig>);
        return rows;
    });
}

// ---- Lookups

ConfigList<MaterialData> ConfigLoader::GetMaterialConfigs(MaterialType materialType) {
    return All(materialConfigs(), [&](const MaterialData& m) { return m.materialType == materialType; });
}

std::shared_ptr<MaterialData> ConfigLoader::GetMaterialConfig(int id) {
    return First(materialConfigs(), [&](const MaterialData& m) { return m.id == id; });
}

ConfigList<MaterialData> ConfigLoader::GetEquipmentMaterialConfigs() {
    return All(materialConfigs(), [](const MaterialData& m) {
        return m.materialType >= MaterialType::能量石 && m.materialType <= MaterialType::布料;
    });
}

ConfigList<MaterialData> ConfigLoader::GetTransferCertificateConfigs() {
    return All(materialConfigs(), [](const MaterialData& m) {
        return m.id == MaterialData::CERTIFICATE_BATTLE_ID || m.id == MaterialData::CERTIFICATE_TECH_ID ||
               m.id == MaterialData::CERTIFICATE_STRATEGY_ID;
    });
}

std::shared_ptr<ItemDataBase> ConfigLoader::FindItemConfig(int id) {
    const auto& dict = itemConfigDict();
    auto it = dict.find(id);
    return it == dict.end() ? nullptr : it->second;
}

std::shared_ptr<EquipmentSuitConfig> ConfigLoader::GetEquipmentSuitConfigByName(EquipmentSuitName equipmentSuitName) {
    return First(equipmentSuitConfigs(), [&](const EquipmentSuitConfig& c) { return c.suitName == equipmentSuitName; });
}

std::shared_ptr<LevelUpConsumeConfig> ConfigLoader::GetLevelUpConsumeConfig(int level) {
    const auto& rows = levelUpConsumeConfig();
    if (rows.empty()) return nullptr;
    int position = std::clamp(level, 1, static_cast<int>(rows.size()));
    return rows[static_cast<std::size_t>(position - 1)];
}

float ConfigLoader::GetLevelGrowth(int level) { return GrowthOf(levelGrowthDict(), level); }
float ConfigLoader::GetRarityGrowth(int rarity) { return GrowthOf(rarityGrowthDict(), rarity); }

std::shared_ptr<EquipmentLevelUpConfig> ConfigLoader::GetEquipmentLevelUpConfig(int level) {
    return First(equipmentLevelUpConfigs(), [&](const EquipmentLevelUpConfig& c) { return c.level == level; });
}

std::shared_ptr<EquipmentRarityConfig> ConfigLoader::GetEquipmentRarityConfig(int rarity) {
    if (auto row = First(equipmentRarityConfigs(), [&](const EquipmentRarityConfig& c) { return c.rarity == rarity; }))
        return row;
    auto fresh = std::make_shared<EquipmentRarityConfig>();
    fresh->growth = 1;
    fresh->maxLevel = 10;
    return fresh;
}

std::shared_ptr<ExclusiveLevelUpConfig> ConfigLoader::GetExclusiveLevelUpConfig(int level) {
    return First(exclusiveLevelUpConfigs(), [&](const ExclusiveLevelUpConfig& c) { return c.level == level; });
}

std::shared_ptr<CommanderManualConfig> ConfigLoader::GetCommanderManualConfig(int chapter, int page) {
    return First(commanderManualConfigs(),
                 [&](const CommanderManualConfig& c) { return c.chapter == chapter && c.page == page; });
}

std::shared_ptr<CharacterPromotionConfig> ConfigLoader::GetMemberPromotionConfig(int rarity) {
    return First(memberPromotionConfigs(), [&](const CharacterPromotionConfig& c) { return c.rarity == rarity; });
}

std::shared_ptr<EquipmentEntryConfig> ConfigLoader::GetEquipmentEntryConfig(EntryType type) {
    return First(equipmentEntryConfigs(), [&](const EquipmentEntryConfig& c) { return c.type == type; });
}

std::shared_ptr<EquipmentEntryConfig> ConfigLoader::GetEquipmentEntryConfig(int entryIndex) {
    return GetEquipmentEntryConfig(static_cast<EntryType>(entryIndex));
}

std::shared_ptr<EquipmentEntrySpawnConfig> ConfigLoader::GetEquipmentEntrySpawnConfig(int rarity) {
    return First(equipmentEntrySpawnConfigs(), [&](const EquipmentEntrySpawnConfig& c) { return c.rarity == rarity; });
}

std::shared_ptr<WorkshopManufactureConfig> ConfigLoader::GetWorkshopManufactureConfig(int manufactureLevel,
                                                                                      WorkshopItemType itemType) {
    return First(workshopManufactureConfig(),
                 [&](const WorkshopManufactureConfig& c) { return c.level == manufactureLevel && c.type == itemType; });
}

std::shared_ptr<ManufactureLevelConfig> ConfigLoader::GetManufactureLevelConfig(int level) {
    return First(manufactureLevelConfigs(), [&](const ManufactureLevelConfig& c) { return c.level == level; });
}

ConfigList<ActivityMissionRewardConfig> ConfigLoader::GetActivityRewardConfigs(MissionRaceType raceType) {
    return All(activityRewardConfigs(), [&](const ActivityMissionRewardConfig& c) { return c.raceType == raceType; });
}

std::shared_ptr<MonsterSpecialConfig> ConfigLoader::GetMonsterSpecialConfig(AttributeType type) {
    return First(monsterSpecialConfigs(), [&](const MonsterSpecialConfig& c) { return c.type == type; });
}

std::shared_ptr<MonsterSpecialConfig> ConfigLoader::GetMonsterSpecialConfig(int typeIndex) {
    return GetMonsterSpecialConfig(static_cast<AttributeType>(typeIndex));
}

std::shared_ptr<SpecialEventConfig> ConfigLoader::GetSpecialEventConfig(int eventId) {
    return First(specialEventConfigs(), [&](const SpecialEventConfig& c) { return c.eventId == eventId; });
}

std::shared_ptr<SpecialEventRewardConfig> ConfigLoader::GetSpecialEventRewardConfig(int eventId, int rewardIndex) {
    return First(specialEventRewardConfigs(),
                 [&](const SpecialEventRewardConfig& c) { return c.eventId == eventId && c.index == rewardIndex; });
}

std::shared_ptr<SpecialEventRewardConfig> ConfigLoader::GetSpecialEventRepeatModeRewardConfig(int eventId,
                                                                                              int rewardIndex) {
    return First(specialEventRepeatModeRewardConfigs(),
                 [&](const SpecialEventRewardConfig& c) { return c.eventId == eventId && c.index == rewardIndex; });
}

std::shared_ptr<SpecialEventAmplificationConfig> ConfigLoader::GetSpecialEventAmplificationConfig(
    AmplificationType amplificationType) {
    return First(specialEventAmplificationConfigs(),
                 [&](const SpecialEventAmplificationConfig& c) { return c.amplificationType == amplificationType; });
}

std::shared_ptr<CommanderSkillConfig> ConfigLoader::GetCommanderSkillConfig(CommanderSkillType skillType) {
    return First(commanderSkillConfigs(), [&](const CommanderSkillConfig& c) { return c.skillType == skillType; });
}

int ConfigLoader::GetIntelligenceTotalWeight() {
    int total = 0;
    for (const auto& row : intelligenceCollectConfigs()) total += row->weight;
    return total;
}

}  // namespace game
