// The lock of a piece in the client against the local backend's stored state: from the main view's
// warehouse through a cell's pop-up to its toggle, after which the cell and the stored piece agree.
#include <optional>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/screen/Display.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

using engine::Display;

namespace {

// The piece exists twice, in the backend's stored JSON and in the client's warehouse, with the
// same uuid, id and rarity. The uuid ties the two together, so a change to one has to be made in
// the other.
class EquipmentLockBackendTest : public equipmenttest::EquipmentWorld {
protected:
    void SetUp() override {
        EquipmentWorld::SetUp();
        entry.emplace(server, "assets/Backend");
        // The stored piece has no isLocked field at all, so the test starts from a piece that was
        // never locked.
        entry->SetGameData("u1", R"({"gold":"2000","itemDataDict":{"1":[
            {"$type":"WeaponData","id":100002,"uuid":"w1","rarity":3,"rank":1}]}})");
        AddWeapon("w1", 3, false, 100002);
        game::GameData::LoadCurrent(game::GameData::current);
        game::RegisterMainViewContent();
    }
    // A missing field reads as unlocked. The lookup takes the first piece of list "1", which is
    // enough as long as the stored state holds just one.
    bool StoredLocked() {
        const auto state = boost::json::parse(entry->StoredGameData("u1"));
        const boost::json::value* locked = state.at("itemDataDict").at("1").at(0).as_object().if_contains("isLocked");
        return locked && locked->as_bool();
    }

    // Optional because it is built on the server in SetUp, after the base fixture has run.
    std::optional<backend::EntryService> entry;
};

TEST_F(EquipmentLockBackendTest, TheToggleLocksTheStoredPieceAndTheCellShowsTheMark) {
    game::WarehousePanel* warehouse = OpenWarehouseFromMain();
    ASSERT_NE(warehouse, nullptr);
    game::ItemGrid* cell = CellOf(warehouse, 100002);
    ASSERT_NE(cell, nullptr);
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(cell->GetGameObject())));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::EquipmentInfoPanel>(); }));
    RunFor(0.5);
    auto* info = game::UIManager::FindPanel<game::EquipmentInfoPanel>();
    EXPECT_NE(Display::Picture().find(info->m_ApplicableBaseCareersLabel->GetText()), std::string::npos);
    EXPECT_FALSE(StoredLocked());
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(info->m_LockToggle->GetGameObject())));
    // The lock travels to the backend as a request, so the stored state is polled rather than read
    // right after the tap.
    ASSERT_TRUE(Until([&] { return StoredLocked(); }));
    EXPECT_TRUE(Until([] { return HintShown(Tr("装备已锁定")); }));
    RunFor(0.5);
    // The cell is looked up again because the refresh may have rebuilt the grid, and the old
    // pointer should not be relied on.
    cell = CellOf(warehouse, 100002);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->m_LockedImage->GetGameObject()->ActiveSelf()) << "the refreshed warehouse shows the mark";
}

}  // namespace
