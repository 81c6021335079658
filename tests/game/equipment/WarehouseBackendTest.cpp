// The warehouse in the client against the local backend's stored state: from the main view's entry
// through the tabs to a sale and a decomposition, after which client and backend hold the same stock.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

using engine::Display;

namespace {

namespace json = boost::json;

// Two plain pieces fall within a limit of three stars, r1 and r3. The piece "locked" has rarity 1
// but is excluded by its lock, and r4 by its rarity. The outer keys are item type numbers, "4" for
// materials and "1" for weapons.
const char* STATE = R"({"gold":"2000",
  "itemDataDict":{"4":[{"$type":"MaterialData","id":409031,"count":4},{"$type":"MaterialData","id":400001,"count":9}],
    "1":[{"$type":"WeaponData","id":100001,"uuid":"locked","rarity":1,"rank":1,"isLocked":true},
         {"$type":"WeaponData","id":100001,"uuid":"r1","rarity":1,"rank":1,"exp":1000},
         {"$type":"WeaponData","id":100002,"uuid":"r3","rarity":3,"rank":2,"exp":60},
         {"$type":"WeaponData","id":100002,"uuid":"r4","rarity":4,"rank":2}]}})";

class WarehouseBackendTest : public equipmenttest::EquipmentWorld {
protected:
    void SetUp() override {
        EquipmentWorld::SetUp();
        entry.emplace(server, "assets/Backend");
        for (const char* command : backend::EntryService::ACTIVITY_COMMANDS)
            entry->SetActivityDuration(command, "2020-01-01T00:00:00+08:00", "2020-01-05T23:59:59+08:00");
        // Stored under the same user id that Stored() reads back.
        entry->SetGameData("u1", STATE);
        // The client's copy of the same state, built in place: reading a whole game state is costly to compile.
        AddStack<game::MaterialData>(409031, 4);
        AddStack<game::MaterialData>(400001, 9);
        // These pieces must repeat STATE value for value. The test compares what both sides hold
        // at the end, so a difference here would show up as a false mismatch after the sale or the
        // decomposition.
        AddWeapon("locked", 1, true);
        AddWeapon("r1", 1)->exp = 1000;
        auto r3 = AddWeapon("r3", 3, false, 100002);
        r3->rank = 2;
        r3->exp = 60;
        AddWeapon("r4", 4, false, 100002)->rank = 2;
        // Loaded only once every record is in place and before a panel opens on it.
        game::GameData::LoadCurrent(game::GameData::current);
        game::RegisterMainViewContent();
    }
    // Parses a fresh snapshot on each call, so a result taken before a command does not show what
    // that command changed.
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    // Sorted like StoredWeapons(), so the two lists compare by content and not by storage order.
    // The weapon list must hold equipment records only, as the cast's result is used directly.
    static std::vector<std::string> ClientWeapons() {
        std::vector<std::string> uuids;
        for (const auto& item : game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::武器))
            uuids.push_back(std::dynamic_pointer_cast<game::EquipmentDataBase>(item)->uuid);
        std::sort(uuids.begin(), uuids.end());
        return uuids;
    }
    std::vector<std::string> StoredWeapons() {
        std::vector<std::string> uuids;
        // Kept in a named object because the loop walks a reference into it; looping over Stored()
        // directly would leave that reference dangling.
        const json::object state = Stored();
        for (const json::value& piece : state.at("itemDataDict").at("1").as_array())
            uuids.emplace_back(piece.at("uuid").as_string());
        std::sort(uuids.begin(), uuids.end());
        return uuids;
    }
    // Gives 0 when no stack has the id, so a sold-out stack reads the same whether the backend
    // drops the record or keeps it with a count of 0.
    int StoredCount(int id) {
        const json::object state = Stored();
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == id) return static_cast<int>(item.at("count").as_int64());
        return 0;
    }
    // A fatal assertion leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to end the test as well.
    void TapOk(const std::string& pathOrLabel) {
        const auto tapped = Display::Tap(pathOrLabel);
        ASSERT_TRUE(tapped.ok) << pathOrLabel << ": " << tapped.message << "\n" << Display::Picture();
    }
    // Padding cells carry no data and are skipped. Null means that no cell shows the id.
    static engine::GameObject* CellOf(game::WarehousePanel* panel, int id) {
        for (auto* cell : panel->gridView()->GetGameObject()->GetComponentsInChildren<game::ItemGrid>())
            if (cell->data() && cell->data()->id == id) return cell->GetGameObject();
        return nullptr;
    }

    // Optional because it can be built only in SetUp, once the fixture has its server.
    std::optional<backend::EntryService> entry;
};

TEST_F(WarehouseBackendTest, FromTheMainViewASaleAndADecompositionLeaveClientAndBackendAlike) {
    Open<game::MainViewPanel>();
    RunFor(0.5);
    ASSERT_NO_FATAL_FAILURE(TapOk("WarehouseButton"));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::WarehousePanel>(); }));
    RunFor(0.5);
    auto* warehouse = game::UIManager::FindPanel<game::WarehousePanel>();
    EXPECT_NE(Display::Picture().find(Tr("训练机械剑")), std::string::npos) << Display::Picture();

    // The index counts tabs, not item types: toggle 4 shows materials, but toggle 0 shows weapons,
    // whose type number is 1.
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(warehouse->tabSwitcher()->toggles()[4]->GetGameObject())));
    EXPECT_EQ(warehouse->itemFilter(), game::ItemType::材料);
    EXPECT_NE(Display::Picture().find(Tr("五仁月饼")), std::string::npos) << Display::Picture();
    engine::GameObject* moonCakes = CellOf(warehouse, 409031);
    ASSERT_NE(moonCakes, nullptr);
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(moonCakes)));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::ItemInfoPanel>(); }));
    RunFor(0.5);
    auto* info = game::UIManager::FindPanel<game::ItemInfoPanel>();
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(info->m_SellAllButton->GetGameObject())));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::RewardPanel>(); }));
    EXPECT_TRUE(HintShown(Tr("出售成功")));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409031), 0);
    EXPECT_EQ(StoredCount(409031), 0);
    // The four pieces bring 400, so 2000 becomes 2400; adding the sale twice would give 2800.
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(2400));
    EXPECT_EQ(Stored().at("gold").as_string(), "2400") << "the sale's gold counted once on both sides";
    RunFor(0.5);
    game::UIManager::FindPanel<game::RewardPanel>()->HideSelf();
    RunFor(0.5);
    EXPECT_EQ(Display::Picture().find(Tr("五仁月饼")), std::string::npos) << "the grid rebuilt";

    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(warehouse->tabSwitcher()->toggles()[0]->GetGameObject())));
    EXPECT_EQ(warehouse->itemFilter(), game::ItemType::武器);
    // Option 2 stands for three stars and below, which picks r1 and r3.
    warehouse->m_DecomposeDropdown->SetValue(2);
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(warehouse->m_DecomposeBtn->GetGameObject())));
    // The crystal arrives with the outcome of the request, so the stock is compared only after it.
    ASSERT_TRUE(Until([] { return game::DataBridge::GetWarehouseItemCountById(408002) > 0; }));
    EXPECT_EQ(ClientWeapons(), (std::vector<std::string>{"locked", "r4"}));
    EXPECT_EQ(StoredWeapons(), ClientWeapons());
    // 1000 + 10 + 60 + 20: one advanced crystal and two primary ones (90 / 40).
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(408002), 1);
    // The total is 1090. The advanced crystal takes 1000, the remaining 90 gives two primary ones
    // at 40 each, and the last 10 yields nothing.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(408001), 2);
    EXPECT_EQ(StoredCount(408002), 1);
    EXPECT_EQ(StoredCount(408001), 2);
    RunFor(0.5);
    // r1 had the same item id and is gone, so the name can now come only from the locked piece.
    EXPECT_NE(Display::Picture().find(Tr("训练机械剑")), std::string::npos) << "the locked piece stays in the grid";
}

}  // namespace
