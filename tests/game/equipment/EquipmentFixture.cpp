/*
 * Prepares a screen world with the warehouse content registered and gives tests weapons, taps and
 * cells to work with. Weapons go straight into the current GameData, without a server call.
 * OpenWarehouseFromMain takes the player's way through the main view's button, and CellOf then
 * searches the panel it returns.
 */
#include "tests/game/equipment/EquipmentFixture.hpp"

#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/UIManager.hpp"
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
    // Called once id, rarity and rank are set, so it can work from them.
    weapon->AutoFill();
    game::GameData::current->itemDataDict[game::ItemType::武器].push_back(weapon);
    return weapon;
}

std::string EquipmentWorld::Tr(const std::string& key) { return game::StringExtensions::Translate(key); }

void EquipmentWorld::TapOk(const std::string& pathOrLabel) {
    const auto tapped = engine::Display::Tap(pathOrLabel);
    // The ASSERT ends only TapOk, so the caller runs on after a failed tap.
    ASSERT_TRUE(tapped.ok) << pathOrLabel << ": " << tapped.message << "\n" << engine::Display::Picture();
}

game::WarehousePanel* EquipmentWorld::OpenWarehouseFromMain() {
    Open<game::MainViewPanel>();
    RunFor(0.5);
    TapOk("WarehouseButton");
    EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::WarehousePanel>(); }));
    RunFor(0.5);
    return game::UIManager::FindPanel<game::WarehousePanel>();
}

game::ItemGrid* EquipmentWorld::CellOf(game::WarehousePanel* panel, int id) {
    // Cells without a record are passed over.
    for (auto* cell : panel->gridView()->GetGameObject()->GetComponentsInChildren<game::ItemGrid>())
        if (cell->data() && cell->data()->id == id) return cell;
    return nullptr;
}

}  // namespace equipmenttest
