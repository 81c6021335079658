// The request and search pages: accept-all and refuse-all, search, recommendations, their order and
// the applied marks of add-all.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/social/friends/FriendCells.hpp"
#include "game/social/friends/FriendPages.hpp"
#include "tests/game/social/friends/FriendWindowTestSupport.hpp"

namespace {

using namespace friendwindowtest;

// Works the request and search tabs of the friends window and compares what the backend was sent
// with what the lists show. The scripted recommendations and refusals are set before the window
// opens, so that its first reads already meet them. A test then shows a tab, fetches that tab's
// page by type and taps its buttons. Outcomes are read from the friend data, from the recorded
// calls, or from ShownLabels, which pairs the list's records with the cells on screen.
class FriendRequestSearchTest : public FriendWindowTest {
protected:
    template <class T>
    T* PageOf() {
        // Null when the panel is not found, which a test can catch before it uses the page.
        auto* panel = game::UIManager::FindPanel<game::FriendPanel>();
        return panel ? panel->GetPage<T>() : nullptr;
    }
    // Switches to the tab of `tab`.
    void ShowTab(const char* tab) {
        // The panel is used without a null check, so the window must be open. The wait afterwards
        // lets the page's activation finish before the test goes on.
        Tap(game::UIManager::FindPanel<game::FriendPanel>()->GetGameObject()->Find(std::string("Window/Pages/Tabs/") + tab), tab);
        Settle();
    }
    // The shown records in the list's order, each with its cell's request label.
    static std::vector<std::string> ShownLabels(game::StrangerScrollView* view) {
        std::vector<std::string> out;
        const auto cells = view->GetGameObject()->GetComponentsInChildren<game::StrangerCell>();
        // Walks the records and not the cells, so the result keeps the list's order however the
        // cells are found. A record without an active cell comes out as "uid:?" and fails the
        // comparison instead of being dropped.
        for (const auto& record : view->contents()) {
            std::string label = "?";
            // A cell counts only while it is active and bound, so that a leftover record in a
            // hidden one is not read.
            for (game::StrangerCell* cell : cells)
                if (cell->GetGameObject()->ActiveInHierarchy() && cell->data() && cell->data()->userInfo.uid == record->userInfo.uid)
                    label = cell->m_RequestLabel->GetText();
            out.push_back(record->userInfo.uid + ":" + label);
        }
        return out;
    }
};

TEST_F(FriendRequestSearchTest, AcceptAllCallsOncePerRequestInOrderAndARefusedOneStays) {
    Data().requestIds = {"r1", "r2", "r3"};
    // The refusal names operation and uid together, so r1 and r3 are accepted in the same run.
    refusals = {{"acceptRequest", "r2"}};
    OpenWindow();
    ShowTab(game::FriendPanel::REQUEST_TAB);
    auto* page = PageOf<game::FriendRequestPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(UntilLast("fetchPlayerList", Ids{"r1", "r2", "r3"}));
    Tap(page->m_AcceptAllButton->GetGameObject(), "accept all");
    // Three calls must be seen although the second is refused: one refusal does not end the run.
    ASSERT_TRUE(Until([this] { return CallsOf("acceptRequest").size() == 3; }));
    Settle();
    std::vector<std::string> order;
    // at() throws on an empty id list, so a call sent without a uid fails the test instead of
    // reading out of bounds.
    for (const auto& c : CallsOf("acceptRequest")) order.push_back(c.ids.at(0));
    EXPECT_EQ(order, (Ids{"r1", "r2", "r3"}));
    EXPECT_EQ(Data().requestIds, Ids{"r2"});
    // The accepted two move to the friends in request order, while r2 stays behind as the only
    // request.
    EXPECT_EQ(Data().friendIds, (Ids{"r1", "r3"}));
    EXPECT_TRUE(UntilLast("fetchPlayerList", Ids{"r2"})) << "the page is read again";

    Tap(page->m_RefuseAllButton->GetGameObject(), "refuse all");
    ASSERT_TRUE(Until([this] { return !CallsOf("refuseRequest").empty(); }));
    Settle();
    // Unlike accepting, refusing sends the whole list in one call. Here only r2 is left to be
    // named.
    ASSERT_EQ(CallsOf("refuseRequest").size(), 1u);
    EXPECT_EQ(CallsOf("refuseRequest").front().ids, Ids{"r2"});
    EXPECT_TRUE(Data().requestIds.empty());
    Tap(page->m_RefuseAllButton->GetGameObject(), "refuse all");
    Settle();
    EXPECT_EQ(CallsOf("refuseRequest").size(), 1u) << "nothing waits";
}

TEST_F(FriendRequestSearchTest, ASearchFindingNobodyShowsTheEmptyListAndClearingBringsBackTheRecommendations) {
    // c1 was online a minute ago and is offline; c2 is online with a much older time. The
    // backend's order is therefore the reverse of the order to be shown.
    recommendations = "[" + PlayerRecord("c1", 3, false, 1) + "," + PlayerRecord("c2", 4, true, 9000) + "]";
    OpenWindow();
    ShowTab(game::FriendPanel::SEARCH_TAB);
    auto* page = PageOf<game::FriendSearchPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Until([page] { return page->recommendationDatas().size() == 2; }));
    Settle();
    EXPECT_EQ(page->m_PageTitleLabel->GetText(), Tr("推荐列表"));
    // With nothing typed there is no key to search for, and with no result shown there is nothing
    // to clear.
    EXPECT_FALSE(page->m_SearchButton->IsInteractable());
    EXPECT_FALSE(page->m_ClearButton->GetGameObject()->ActiveSelf());
    // Online long ago before offline a minute ago.
    std::vector<std::string> order;
    for (const auto& r : page->recommendationDatas()) order.push_back(r.userInfo.uid);
    EXPECT_EQ(order, (Ids{"c2", "c1"}));
    // The sorted records and the ids as received are kept apart; sorting the list must not reorder
    // these.
    EXPECT_EQ(page->catchedPlayerIds(), (Ids{"c1", "c2"})) << "the backend's order";

    // Typed through the display and not set on the field, so the search button has to react to the
    // input as it does for a player.
    ASSERT_TRUE(engine::Display::Type(engine::Display::PathOf(page->m_InputField->GetGameObject()), "无人").ok);
    EXPECT_TRUE(page->m_SearchButton->IsInteractable());
    Tap(page->m_SearchButton->GetGameObject(), "search");
    ASSERT_TRUE(Until([this] { return !CallsOf("searchPlayer").empty(); }));
    Settle();
    EXPECT_EQ(page->m_PageTitleLabel->GetText(), Tr("搜索结果"));
    EXPECT_TRUE(page->m_ScrollView->m_EmptyObject->ActiveSelf());
    EXPECT_TRUE(HintShown(Tr("未找到匹配的玩家名称")));

    // Both kinds of read are added up, so the recommendations can only come back from the records
    // the page already holds.
    const std::size_t calls = CallsOf("fetchRecommendation").size() + CallsOf("fetchPlayerList").size();
    Tap(page->m_ClearButton->GetGameObject(), "clear");
    Settle();
    EXPECT_EQ(page->m_PageTitleLabel->GetText(), Tr("推荐列表"));
    EXPECT_EQ(page->m_InputField->GetText(), "");
    EXPECT_FALSE(page->m_ScrollView->m_EmptyObject->ActiveSelf());
    // The sorted order returns as well, and both players can still be asked.
    EXPECT_EQ(ShownLabels(page->m_ScrollView.Get()), (Ids{"c2:添加", "c1:添加"}));
    EXPECT_EQ(CallsOf("fetchRecommendation").size() + CallsOf("fetchPlayerList").size(), calls) << "no read";
}

TEST_F(FriendRequestSearchTest, AddAllMarksEveryRecommendationAppliedAlsoWhenRefusedUntilReadAgain) {
    recommendations = "[" + PlayerRecord("c1", 3, false, 1) + "," + PlayerRecord("c2", 4, false, 2) + "]";
    refusals = {{"sendRequest", ""}};
    OpenWindow();
    ShowTab(game::FriendPanel::SEARCH_TAB);
    auto* page = PageOf<game::FriendSearchPage>();
    ASSERT_TRUE(Until([page] { return page->recommendationDatas().size() == 2; }));
    Settle();
    // One player's "添加": the mark stays on the list's record when its cell is bound again.
    game::StrangerCell* first = nullptr;
    for (game::StrangerCell* cell : page->m_ScrollView->GetGameObject()->GetComponentsInChildren<game::StrangerCell>())
        if (cell->data() && cell->data()->userInfo.uid == "c1") first = cell;
    // The pointer came from a search by uid; without this check a missing cell would be
    // dereferenced on the next line.
    ASSERT_NE(first, nullptr);
    Tap(first->m_RequestButton->GetGameObject(), "add c1");
    ASSERT_TRUE(UntilCount("sendRequest", 1));
    Settle();
    page->m_ScrollView->RefreshItems();
    EXPECT_EQ(ShownLabels(page->m_ScrollView.Get()), (Ids{"c1:已申请", "c2:添加"}));
    Tap(page->m_AddAllButton->GetGameObject(), "add all");
    ASSERT_TRUE(UntilCount("sendRequest", 2));
    Settle();
    // Add-all names c1 again although it is already marked: the mark does not take a player out of
    // the call.
    EXPECT_EQ(CallsOf("sendRequest").back().ids, (Ids{"c1", "c2"}));
    EXPECT_EQ(ShownLabels(page->m_ScrollView.Get()), (Ids{"c1:已申请", "c2:已申请"}));
    // Another activation reads the same players again and shows the fresh records.
    ShowTab(game::FriendPanel::FRIEND_LIST_TAB);
    ShowTab(game::FriendPanel::SEARCH_TAB);
    EXPECT_TRUE(UntilLast("fetchPlayerList", Ids{"c1", "c2"}));
    // The labels change only when the new records have arrived and been bound, so they are waited
    // for.
    EXPECT_TRUE(Until([&] { return ShownLabels(page->m_ScrollView.Get()) == Ids{"c1:添加", "c2:添加"}; }));
    ShowTab(game::FriendPanel::FRIEND_LIST_TAB);
    ShowTab(game::FriendPanel::SEARCH_TAB);
    // Called directly and not through the button, to set the marks again before the refresh below
    // has to remove them.
    page->AddAllRecommendation();
    Settle();
    EXPECT_EQ(ShownLabels(page->m_ScrollView.Get()), (Ids{"c1:已申请", "c2:已申请"}));
    Tap(page->m_RefreshButton->GetGameObject(), "refresh");
    // Coming back to the tab read the known ids with fetchPlayerList; the refresh button asks for
    // recommendations a second time.
    EXPECT_TRUE(UntilCount("fetchRecommendation", 2));
    Settle();
    EXPECT_EQ(ShownLabels(page->m_ScrollView.Get()), (Ids{"c1:添加", "c2:添加"})) << "read again, the marks are gone";
}

TEST_F(FriendRequestSearchTest, SearchOrderPutsOnlinePlayersFirstThenTheLaterLastOnline) {
    auto record = [](bool online, int minutesAgo) {
        game::StrangerCellData d;
        d.onlineStatus = online;
        d.lastOnlineTime = engine::Clock::UtcNow() - std::chrono::minutes(minutesAgo);
        return d;
    };
    // An online player whose time is 100000 minutes back still goes before one who left a minute
    // ago. Between the two offline ones, 1 minute goes before 60, a gap far wider than the moments
    // between the clock readings.
    const auto longAgoOnline = record(true, 100000), minuteAgoOffline = record(false, 1), hourAgoOffline = record(false, 60);
    EXPECT_TRUE(game::FriendSearchPage::SortRule(longAgoOnline, minuteAgoOffline));
    EXPECT_FALSE(game::FriendSearchPage::SortRule(minuteAgoOffline, longAgoOnline));
    EXPECT_TRUE(game::FriendSearchPage::SortRule(minuteAgoOffline, hourAgoOffline));
    EXPECT_FALSE(game::FriendSearchPage::SortRule(hourAgoOffline, minuteAgoOffline));
}

}  // namespace
