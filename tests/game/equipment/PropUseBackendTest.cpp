// Member intelligence used from the warehouse against the local backend's stored state: from the main
// view through the props tab and the item pop-up to the result list; once it closes, the client's
// roster and the stored one hold the same new members and the props are gone on both sides.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/screen/Display.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

using engine::Display;

namespace {

namespace json = boost::json;

// Plays a whole use of props by taps alone, with an EntryService answering from the JSON state
// below. SetUp gives the client the same starting point as that state: no members, room for 60 and
// 120 props of id 500101. The test then walks from the main view to the result list, and compares
// the client's data with what the service has stored after the list is closed. Both starting
// points are written by hand and must be changed together.
const char* PROP_USE_STATE = R"({"memberCapacity":60,"characterDatas":[],
  "itemDataDict":{"5":[{"$type":"PropData","id":500101,"count":120}]}})";

class PropUseBackendTest : public equipmenttest::EquipmentWorld {
protected:
    // The base SetUp has to run first, because the service is built on the server it provides. The
    // client's own data is filled before LoadCurrent takes it over, and the main view's content is
    // registered before any test opens it.
    void SetUp() override {
        EquipmentWorld::SetUp();
        entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", PROP_USE_STATE);
        game::GameData::current->characterDatas.clear();
        game::GameData::current->memberCapacity = 60;
        // Asked already, so a rarity-1 member joins like any other.
        game::GameData::current->flags.firstTimeShowAutoDecomposeMemberHint = false;
        AddStack<game::PropData>(500101, 120);
        game::GameData::LoadCurrent(game::GameData::current);
        game::RegisterMainViewContent();
    }
    // Each call parses the stored text afresh and returns a copy, so the result is a snapshot.
    // Keep it in a variable when taking references into it.
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    // A failed assertion in here only leaves this helper, not the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. A refused tap prints the screen, which shows what was there
    // instead.
    void PropTapOk(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        const auto tapped = Display::Tap(Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << tapped.message << "\n" << Display::Picture();
    }

    std::optional<backend::EntryService> entry;
};

TEST_F(PropUseBackendTest, IntelligenceFromTheWarehouseJoinsTheRosterOnBothSidesOnceTheListCloses) {
    Open<game::MainViewPanel>();
    RunFor(0.5);
    ASSERT_NO_FATAL_FAILURE(TapOk("WarehouseButton"));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::WarehousePanel>(); }));
    RunFor(0.5);
    auto* warehouse = game::UIManager::FindPanel<game::WarehousePanel>();
    // Toggle 5 stands for the same item type as key "5" in the stored dictionary, and the filter
    // check below confirms it.
    ASSERT_NO_FATAL_FAILURE(PropTapOk(warehouse->tabSwitcher()->toggles()[5]->GetGameObject()));
    EXPECT_EQ(warehouse->itemFilter(), game::ItemType::道具);
    game::ItemGrid* cell = CellOf(warehouse, 500101);
    ASSERT_NE(cell, nullptr) << Display::Picture();
    ASSERT_NO_FATAL_FAILURE(PropTapOk(cell->GetGameObject()));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::ItemInfoPanel>(); }));
    RunFor(0.5);
    auto* info = game::UIManager::FindPanel<game::ItemInfoPanel>();
    // One tap raises the count from 1 to 2, and 2 × 60 uses up all 120 props, so the stack must be
    // gone afterwards.
    ASSERT_NO_FATAL_FAILURE(PropTapOk(info->m_AddBtn->GetGameObject()));
    EXPECT_EQ(info->useCount(), 2) << Display::Picture();
    ASSERT_NO_FATAL_FAILURE(PropTapOk(info->m_UseBtn->GetGameObject()));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::DrawMultiHeroInfoPanel>(); }));
    RunFor(0.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::ItemInfoPanel>());
    // The two effects come at different times: the props leave as soon as the use succeeds, while
    // the new members wait for the result list to close.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(500101), 0);
    EXPECT_TRUE(game::GameData::current->characterDatas.empty()) << "not before the list closes";

    auto* list = game::UIManager::FindPanel<game::DrawMultiHeroInfoPanel>();
    ASSERT_NO_FATAL_FAILURE(PropTapOk(list->GetGameObject()->Find("Window/CloseButton")));
    ASSERT_TRUE(Until([] { return game::GameData::current->characterDatas.size() == 2; }));
    const json::object state = Stored();
    const json::array& stored = state.at("characterDatas").as_array();
    ASSERT_EQ(stored.size(), 2u);
    // Members are matched by position, so both sides must also hold them in the same order. The
    // sizes were checked to be 2 before, which keeps the index inside both lists.
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i].at("uuid").as_string(), game::GameData::current->characterDatas[i]->uuid);
    // A missing key and an empty list both count as gone, so the check does not depend on how the
    // service clears a used-up stack.
    const json::value* props = state.at("itemDataDict").as_object().if_contains("5");
    EXPECT_TRUE(!props || props->as_array().empty()) << "the used props are gone from the stored state";
}

}  // namespace
