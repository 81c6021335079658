// The friends window's steps against the local backend over the fixture players: receiving and
// sending points, accepting the waiting request and clearing the blacklist leave the client's and
// the stored friend state alike.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/json/Json.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/social/FriendListPage.hpp"
#include "game/social/friends/FriendCells.hpp"
#include "game/social/friends/FriendPages.hpp"
#include "tests/game/social/friends/FriendWindowTestSupport.hpp"

namespace {

using namespace friendwindowtest;

// Loads one player record into both the client's game data and the local backend, then taps
// through the friends window and compares the friend lists of the two sides after each step. The
// record gives the player one ally with points waiting, one blacklisted rival and one open
// request, so each step has exactly one id to move. The steps share this state and build on each
// other: the ally must still be the only friend when points are sent, and the suitor joins last.
constexpr const char* FRIEND_WINDOW_STATE = R"({"_id":"u1","commanderLevel":3,"friendData":{
  "friendIds":["local-ally"],"blacklistIds":["local-rival"],"requestIds":["local-suitor"],
  "FPSentIds":[],"FPToReceiveIds":["local-ally"],"FPReceivedIds":[]}})";

class FriendWindowBackendTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
        game::RegisterFriendPanelContent();
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
        game::GameData::LoadCurrent(std::make_shared<game::GameData>(
            engine::json::FromJsonOrThrow<game::GameData>(FRIEND_WINDOW_STATE, game::JsonDefaults::Settings())));
        entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", FRIEND_WINDOW_STATE);
    }
    void TearDown() override {
        // The backend goes first, while what the base fixture set up still stands.
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // A list of the stored friend state.
    Ids Stored(const char* list) {
        // The state is parsed anew on each call, so a list read after a step shows that step. A
        // list missing from the stored state throws instead of passing as empty.
        Ids out;
        const json::value state = json::parse(entry->StoredGameData("u1"));
        for (const json::value& id : state.at("friendData").at(list).as_array()) out.emplace_back(id.as_string());
        return out;
    }
    static game::FriendData& Client() { return game::GameData::current->friendData; }
    // Vectors are compared element by element, so the same ids in another order count as a
    // difference.
    void ExpectAlike() {
        EXPECT_EQ(Stored("friendIds"), Client().friendIds);
        EXPECT_EQ(Stored("blacklistIds"), Client().blacklistIds);
        EXPECT_EQ(Stored("requestIds"), Client().requestIds);
        EXPECT_EQ(Stored("FPSentIds"), Client().FPSentIds);
        EXPECT_EQ(Stored("FPToReceiveIds"), Client().FPToReceiveIds);
        EXPECT_EQ(Stored("FPReceivedIds"), Client().FPReceivedIds);
    }
    // Taps by the object's path on the display instead of calling the handler. The assertions end
    // only this helper; the test goes on and fails at its next wait.
    static void TapPath(engine::GameObject* go, const char* what) {
        ASSERT_NE(go, nullptr) << what;
        engine::Clock::Advance(1);  // past the repeat guard of the call before
        const auto tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << what << ": " << tapped.message << "\n" << engine::Display::Picture();
    }

    std::optional<backend::EntryService> entry;
};

TEST_F(FriendWindowBackendTest, TheWindowsStepsLeaveClientAndStoredStateAlike) {
    game::FriendPanel* panel = Open<game::FriendPanel>();
    ASSERT_NE(panel, nullptr);
    auto* page = panel->GetPage<game::FriendListPage>();
    ASSERT_TRUE(Until([page] { return page->friendCellDatas().size() == 1; }));
    RunFor(0.5);
    game::FriendCell* cell = page->m_FriendScrollView->GetGameObject()->GetComponentInChildren<game::FriendCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_NameLabel->GetText(), "盟友");
    TapPath(cell->m_ReceiveFPButton->GetGameObject(), "receive");
    // The client's list fills once the answer is applied. Comparing before that would set the old
    // client state against the new stored one.
    ASSERT_TRUE(Until([] { return !Client().FPReceivedIds.empty(); }));
    RunFor(0.5);
    ExpectAlike();
    TapPath(page->m_SendAllButton->GetGameObject(), "send all");
    ASSERT_TRUE(Until([] { return !Client().FPSentIds.empty(); }));
    ExpectAlike();
    EXPECT_EQ(Client().FPSentIds, Ids{"local-ally"});

    // The toggle is set directly and only the clear button is tapped. Clearing asks first, so the
    // message box preloaded in SetUp has to be confirmed before the blacklist empties.
    page->m_BlackListToggle->SetIsOn(true);
    TapPath(page->m_ClearBlackListButton->GetGameObject(), "clear");
    RunFor(0.5);
    TapPath(game::UIManager::FindPanel<game::MessageBox>()->GetGameObject()->Find("Window/ConfirmButton"), "confirm");
    ASSERT_TRUE(Until([] { return Client().blacklistIds.empty(); }));
    ExpectAlike();

    TapPath(panel->GetGameObject()->Find(std::string("Window/Pages/Tabs/") + game::FriendPanel::REQUEST_TAB), "requests");
    RunFor(0.5);
    auto* requests = panel->GetPage<game::FriendRequestPage>();
    TapPath(requests->m_AcceptAllButton->GetGameObject(), "accept all");
    ASSERT_TRUE(Until([] { return Client().requestIds.empty(); }));
    ExpectAlike();
    // The accepted suitor is appended after the ally, and the order is part of the check.
    EXPECT_EQ(Client().friendIds, (Ids{"local-ally", "local-suitor"}));
    // The fixture suitor's own record gained the friend too.
    const json::value suitor = json::parse(entry->StoredGameData("local-suitor"));
    const auto& theirs = suitor.at("friendData").at("friendIds").as_array();
    // Only the presence of u1 is asked for, so other friends in the suitor's fixture record do not
    // matter.
    EXPECT_NE(std::find(theirs.begin(), theirs.end(), json::value("u1")), theirs.end());
}

}  // namespace
