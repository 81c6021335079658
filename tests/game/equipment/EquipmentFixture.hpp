// The screen world with the warehouse and the item pop-ups, and records made without the tables.
#pragma once

#include <memory>
#include <string>

#include "game/data/ArmorData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace game {
class ItemGrid;
class WarehousePanel;
}  // namespace game

namespace equipmenttest {

class EquipmentWorld : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override;

    // A weapon piece of the player's warehouse (not worn).
    std::shared_ptr<game::WeaponData> AddWeapon(const std::string& uuid, int rarity, bool locked = false,
                                                int id = 100001);
    // A stack in the warehouse of the record's type.
    template <class T>
    std::shared_ptr<T> AddStack(int id, int count) {
        auto item = std::make_shared<T>();
        item->id = id;
        item->count = count;
        item->AutoFill();
        game::GameData::current->itemDataDict[item->type()].push_back(item);
        return item;
    }
    static std::string Tr(const std::string& key);
    // Taps an element by path or label through the headless display; fails the test when nothing takes it.
    static void TapOk(const std::string& pathOrLabel);
    // Opens the main view and, with a tap on its button, the warehouse; null (and a failure) when it does not show.
    game::WarehousePanel* OpenWarehouseFromMain();
    // The shown warehouse cell of the first record of `id`, or null.
    static game::ItemGrid* CellOf(game::WarehousePanel* panel, int id);
};

}  // namespace equipmenttest
