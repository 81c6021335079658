// The shared tables of items: weapons, armours, ornaments, exclusive gear, materials and props.
#include "game/data/config/ConfigLoader.hpp"

#include "game/data/ArmorData.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/tables/ConfigTables.hpp"
#include "game/equipment/ExclusiveData.hpp"

namespace game {

using namespace config_tables;

// Serves the six item tables and merges them into wider views. Weapons, armours, ornaments and
// exclusive gear form the equipment list; that list with materials and props forms the item list,
// from which the id dictionary behind FindItemConfig is built. A view is built on demand and kept
// only once the tables beneath it have loaded; until then each call builds it again. Views hold
// pointers to the same rows as the tables, so a change to a row shows in all of them.
GAME_CONFIG_TABLE(WeaponData)
GAME_CONFIG_TABLE(ArmorData)
GAME_CONFIG_TABLE(OrnamentData)
GAME_CONFIG_TABLE(ExclusiveData)
GAME_CONFIG_TABLE(MaterialData)
GAME_CONFIG_TABLE(PropData)

const ConfigList<WeaponData>& ConfigLoader::weaponConfigs() { return Shared<WeaponData>(); }

const ConfigList<ArmorData>& ConfigLoader::armorConfigs() { return Shared<ArmorData>(); }

const ConfigList<OrnamentData>& ConfigLoader::ornamentConfigs() { return Shared<OrnamentData>(); }

const ConfigList<ExclusiveData>& ConfigLoader::exclusiveConfigs() { return Shared<ExclusiveData>(); }

const ConfigList<MaterialData>& ConfigLoader::materialConfigs() { return Shared<MaterialData>(); }

const ConfigList<PropData>& ConfigLoader::propConfigs() { return Shared<PropData>(); }

const ConfigList<EquipmentDataBase>& ConfigLoader::equipmentConfigs() {
    return Derived<ConfigList<EquipmentDataBase>>::Get([](bool& complete) {
        ConfigList<EquipmentDataBase> rows;
        // The order of these calls carries through to the item list and decides which row the
        // dictionary keeps for a repeated id: an ornament replaces a weapon, and a prop replaces
        // both.
        Append<EquipmentDataBase, WeaponData>(rows, complete);
        Append<EquipmentDataBase, ArmorData>(rows, complete);
        Append<EquipmentDataBase, OrnamentData>(rows, complete);
        Append<EquipmentDataBase, ExclusiveData>(rows, complete);
        return rows;
    });
}

const ConfigList<ItemDataBase>& ConfigLoader::itemConfigs() {
    return Derived<ConfigList<ItemDataBase>>::Get([](bool& complete) {
        const ConfigList<EquipmentDataBase>& equipment = equipmentConfigs();
        // A filled slot is the proof that all four equipment tables were loaded. Read it after
        // equipmentConfigs(), which may fill it, and before the Append calls, which can only turn
        // the flag false. Without this line a partial list could be kept as complete.
        complete = Derived<ConfigList<EquipmentDataBase>>::Slot().has_value();
        ConfigList<ItemDataBase> rows(equipment.begin(), equipment.end());
        Append<ItemDataBase, MaterialData>(rows, complete);
        Append<ItemDataBase, PropData>(rows, complete);
        return rows;
    });
}

const std::unordered_map<int, std::shared_ptr<ItemDataBase>>& ConfigLoader::itemConfigDict() {
    using Dict = std::unordered_map<int, std::shared_ptr<ItemDataBase>>;
    return Derived<Dict>::Get([](bool& complete) {
        const ConfigList<ItemDataBase>& items = itemConfigs();
        // The same check one level up: the dictionary may be kept only if the item list was, and
        // the slot must be read after itemConfigs() has had its chance to fill it.
        complete = Derived<ConfigList<ItemDataBase>>::Slot().has_value();
        Dict dict;
        for (const auto& item : items)
            if (item->id != 0) dict[item->id] = item;  // a later record with the same id wins
        return dict;
    });
}

ConfigList<MaterialData> ConfigLoader::GetMaterialConfigs(MaterialType materialType) {
    return All(materialConfigs(), [&](const MaterialData& m) { return m.materialType == materialType; });
}

std::shared_ptr<MaterialData> ConfigLoader::GetMaterialConfig(int id) {
    return FirstRow(materialConfigs(), [&](const MaterialData& m) { return m.id == id; });
}

// Depends on the numeric order of the enumerators: a material type inserted between these two
// joins the result, and one moved outside them drops out.
ConfigList<MaterialData> ConfigLoader::GetEquipmentMaterialConfigs() {
    return All(materialConfigs(), [](const MaterialData& m) {
        return m.materialType >= MaterialType::能量石 && m.materialType <= MaterialType::布料;
    });
}

// Picks three fixed ids whatever their material type. The result follows table order, not the
// order of the tests, and is shorter when a row is missing.
ConfigList<MaterialData> ConfigLoader::GetTransferCertificateConfigs() {
    return All(materialConfigs(), [](const MaterialData& m) {
        return m.id == MaterialData::CERTIFICATE_BATTLE_ID || m.id == MaterialData::CERTIFICATE_TECH_ID ||
               m.id == MaterialData::CERTIFICATE_STRATEGY_ID;
    });
}

// Gives null for an unknown id and for 0, which the dictionary leaves out. The returned pointer
// shares ownership, so the row stays alive even if the tables are reset.
std::shared_ptr<ItemDataBase> ConfigLoader::FindItemConfig(int id) {
    const auto& dict = itemConfigDict();
    auto it = dict.find(id);
    return it == dict.end() ? nullptr : it->second;
}

}  // namespace game
