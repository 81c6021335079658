// From the main view to recruitment by taps, a single and a ten hire against the local backend's
// entry service: the roster and the stored state agree with the client.
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/screen/Display.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/DrawHeroPanel.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

namespace json = boost::json;

// Fixture that drives recruitment by taps on the display, as a player would, and then compares the
// client's roster with the backend's stored state. TapPath and InPanel work together: InPanel
// returns null if a panel or child is absent, and TapPath turns that null into a failure.
class HireFlowTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        game::RegisterMainViewContent();
        game::RegisterPanelContent<game::MainViewPanel>([](engine::GameObject* root) { game::BuildMainViewContent(root); });
        // With no unlock conditions set, the recruitment building is open from the start.
        game::UnlockManager::SetUnlockConfigs({});
        // Points to the same object as GameData::current, so the hires made through the panels
        // show up in it.
        data = game::GameData::current;
        data->flags.skipNoviceGuide = true;
        // Asked already: a rarity-1 member joins without the automatic-dismissal question.
        data->flags.firstTimeShowAutoDecomposeMemberHint = false;
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    }
    // Taps by the object's display path instead of calling its handler, so a tap that does not get
    // through fails with the display's message. A failed ASSERT leaves only this function, and the
    // caller runs on.
    void TapPath(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        const engine::DisplayResult tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << tapped.message;
    }
    engine::GameObject* InPanel(const char* panel, const std::string& path) {
        game::UIPanelBase* shown = nullptr;
        EXPECT_TRUE(game::UIManager::IsPanelShow(panel, shown)) << panel;
        return shown ? shown->GetGameObject()->Find(path) : nullptr;
    }
    // The hire's draw: waits for the answer, taps until the panel closes, then closes the result.
    void Hire(const char* button, const char* resultPanel) {
        TapPath(InPanel("HirePanel", std::string("Pages/HirePage/CommonRect/") + button));
        // Tapping starts only after the draw has its data from the backend.
        ASSERT_TRUE(Until([] {
            auto* draw = game::UIManager::FindPanel<game::DrawHeroPanel>();
            return draw && draw->dataReceived();
        }));
        // The number of taps needed is not fixed, so the loop goes on until the panel closes. The
        // limit of 40 rounds of 0.4 seconds ends it after about 16 seconds if the panel never
        // does.
        for (int i = 0; i < 40; ++i) {
            RunFor(0.4);
            if (!game::UIManager::IsPanelShow<game::DrawHeroPanel>()) break;  // closed by the last tap
            TapPath(InPanel("DrawHeroPanel", "ScreenButton"));
        }
        ASSERT_FALSE(game::UIManager::IsPanelShow<game::DrawHeroPanel>());
        RunFor(0.5);
        TapPath(InPanel(resultPanel, "Window/CloseButton"));
        RunFor(0.5);
    }

    std::shared_ptr<game::GameData> data;
};

// Both sides start with 11 tickets and an empty stored roster. The first hire is free and the ten
// hire costs ten, so one ticket is left, with 11 members and 11 hire experience.
TEST_F(HireFlowTest, FromMainASingleAndATenHireLandInTheRosterAndTheStoredState) {
    ServeState(R"({"characterDatas":[],"snowFoxBadge":0,"flags":{"skipNoviceGuide":true},
                   "itemDataDict":{"4":[{"$type":"MaterialData","id":409001,"count":11}]}})");
    ASSERT_TRUE(game::DataBridge::AddItem(game::MaterialData::HIRE_TICKET_ID, 11, false));
    Open<game::MainViewPanel>();
    RunFor(0.5);
    // The building is scrolled to before the tap, since a tap goes to a place on the display.
    game::MainViewPanel::ScrollToBuilding(game::MainMap::HIRE, false, 0);
    RunFor(0.2);
    auto* map = game::MainViewPanel::instance()->GetComponentInChildren<game::MainMap>();
    ASSERT_NE(map, nullptr);
    TapPath(map->GetGameObject()->Find(std::string(game::MainMap::BUILDING_ROOT) + "/" + game::MainMap::HIRE));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::HirePanel>(); }));
    RunFor(0.5);

    Hire("OneButton", "DrawHeroInfoPanel");  // the first hire is free
    Hire("TenButton", "DrawMultiHeroInfoPanel");
    // Checked as a count first, because the sets of uuids below would hide a duplicate.
    ASSERT_EQ(data->characterDatas.size(), 11u);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(game::MaterialData::HIRE_TICKET_ID), 1);
    EXPECT_EQ(data->hireExp, 11);

    const json::object stored = json::parse(StoredState()).as_object();
    // Sets make the comparison independent of the order in which each side keeps its members.
    std::set<std::string> storedUuids, clientUuids;
    for (const json::value& m : stored.at("characterDatas").as_array())
        storedUuids.insert(std::string(m.at("uuid").as_string()));
    for (const auto& m : data->characterDatas) clientUuids.insert(m->uuid);
    EXPECT_EQ(storedUuids, clientUuids);
    EXPECT_EQ(stored.at("itemDataDict").at("4").at(0).at("count").as_int64(), 1);
    EXPECT_EQ(stored.at("hireExp").as_int64(), data->hireExp);
    // The stored flag has to be cleared by the free hire, otherwise the backend would still regard
    // the next one as the first.
    EXPECT_FALSE(stored.at("flags").at("firstHire").as_bool());
    EXPECT_EQ(stored.at("flags").at("hireCount").as_int64(), data->flags.hireCount);
    EXPECT_EQ(stored.at("flags").at("wishlistHireCount").as_int64(), data->flags.wishlistHireCount);
}

}  // namespace
