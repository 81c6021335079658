#include "tests/game/equipment/EquipmentFixture.hpp"

#include "game/equipment/WarehousePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace equipmenttest {

void EquipmentWorld::SetUp() {
    ScreenWorldTest::SetUp();
    game::RegisterWarehousePanelContent();
}

std::shared_ptr<game::WeaponData> EquipmentWorld::AddWeapon(const std::string& uuid, int rarity, bool locked, int id) {
    auto weapon = std::make_shared<game::WeaponData>();
    weapon->id = id;
    weapon->uuid = uuid;
    weapon->rarity = rarity;
    weapon->rank = 1;
    weapon->isLocked = locked;
    weapon->AutoFill();
    game::GameData::current->itemDataDict[game::ItemType::武器].push_back(weapon);
    return weapon;
}

std::string EquipmentWorld::Tr(const std::string& key) { return game::StringExtensions::Translate(key); }

}  // namespace equipmenttest
