// The friend list page: capacity and daily labels, send-all, receive-all, the blacklist's clearing,
// the toggles and the friendship-point stock; and its steps against the local backend.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "game/data/DataBridge.hpp"
#include "game/social/FriendListPage.hpp"
#include "game/social/friends/FriendCells.hpp"
#include "game/ui/RedDot.hpp"
#include "tests/game/social/friends/FriendWindowTestSupport.hpp"

namespace {

using namespace friendwindowtest;

// Drives the friend list page through the open friends window. A test writes the shared friend
// data directly, works a button or toggle, waits for the backend calls recorded under an operation
// name, and then compares labels, cells and id lists. Recorded calls add up over a test, so later
// checks use a count taken beforehand or expect a total. A check that nothing was sent comes after
// Settle, when a late call would have shown. The sort rule is checked on bare records, without a
// window.
class FriendListPageTest : public FriendWindowTest {
protected:
    // Null when the panel is not found, so a test can stop at ASSERT_NE instead of crashing. The
    // window has to be open first, which OpenPage sees to.
    game::FriendListPage* Page() {
        auto* panel = game::UIManager::FindPanel<game::FriendPanel>();
        return panel ? panel->GetPage<game::FriendListPage>() : nullptr;
    }
    game::FriendListPage* OpenPage() {
        OpenWindow();
        return Page();
    }
};

TEST_F(FriendListPageTest, CapacityIsTheCommanderLevelPlusTenAndTheDailyCountOutOfTwenty) {
    game::FriendListPage* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The limit is the level plus ten: level 1 gives 11 and level 35 gives 45. The number before
    // the slash is the count of friend ids.
    const struct {
        int level;
        Ids friends;
        const char* capacity;
    } cases[] = {{1, {}, " 0/11"}, {35, {"f1", "f2", "f3"}, " 3/45"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capacity);
        game::GameData::current->commanderLevel = c.level;
        Data().friendIds = c.friends;
        // The lists were changed behind the page's back, so it is refreshed by hand before its
        // labels are read.
        page->Refresh();
        EXPECT_EQ(page->m_FriendCapacityLabel->GetText(), Tr("好友上限") + c.capacity);
        // The label is right as soon as Refresh returns, but the cell records may arrive later and
        // are waited for.
        EXPECT_TRUE(Until([&] { return page->friendCellDatas().size() == c.friends.size(); }));
    }
    // f1 is still a friend from the last case above, so this point lights the tab's dot.
    Data().FPToReceiveIds = {"f1"};
    page->Refresh();
    auto* dot = game::UIManager::FindPanel<game::FriendPanel>()->GetGameObject()->Find("Window/Pages/Tabs/FriendListTab/RedDot");
    EXPECT_TRUE(dot->GetComponent<game::RedDot>()->IsShow());
    // Only the number of received ids matters here: r0 to r19 make twenty, which reaches the daily
    // limit while f1's point is still waiting.
    for (int i = 0; i < 20; ++i) Data().FPReceivedIds.push_back("r" + std::to_string(i));
    page->Refresh();
    Settle();
    EXPECT_EQ(page->m_DailyReceiveLabel->GetText(), Tr("今日接收") + " 20/20");
    EXPECT_FALSE(dot->GetComponent<game::RedDot>()->IsShow()) << "twenty received though a point waits";
}

TEST_F(FriendListPageTest, SendAllSendsTheUnsentFriendsOnlyAndReceiveAllEveryWaitingPoint) {
    game::FriendListPage* page = OpenPage();
    Data().friendIds = {"f1", "f2", "f3"};
    // Every friend is already marked as sent, so nothing is left to send and the tap must make no
    // call.
    Data().FPSentIds = {"f1", "f2", "f3"};
    Tap(page->m_SendAllButton->GetGameObject(), "send all");
    Settle();
    EXPECT_TRUE(CallsOf("sendFP").empty()) << "every friend was sent";
    // With only f2 marked, the next tap has to name f1 and f3 in the order of the friend list.
    Data().FPSentIds = {"f2"};
    Tap(page->m_SendAllButton->GetGameObject(), "send all");
    ASSERT_TRUE(Until([this] { return !CallsOf("sendFP").empty(); }));
    Settle();
    EXPECT_EQ(CallsOf("sendFP").front().ids, (Ids{"f1", "f3"}));
    // Newly sent ids are appended behind f2, so the order shows that the old mark was kept and not
    // rebuilt.
    EXPECT_EQ(Data().FPSentIds, (Ids{"f2", "f1", "f3"}));

    const Ids waiting{"f1", "f2", "f3", "f4", "f5"};
    Data().friendIds = waiting;
    Data().FPToReceiveIds = waiting;
    Data().FPReceivedIds.clear();
    // Nineteen received leaves room for one more under the limit of twenty, yet five points wait.
    // The page must still send all five ids and not cut the list itself.
    for (int i = 0; i < 19; ++i) Data().FPReceivedIds.push_back("r" + std::to_string(i));
    // Taken before the tap, so that growth beyond it can only come from a read made afterwards.
    const std::size_t reads = CallsOf("fetchPlayerList").size();
    Tap(page->m_ReceiveAllButton->GetGameObject(), "receive all");
    ASSERT_TRUE(Until([this] { return !CallsOf("receiveFP").empty(); }));
    Settle();
    EXPECT_EQ(CallsOf("receiveFP").front().ids, waiting) << "the backend decides the limit";
    EXPECT_TRUE(Until([&] { return CallsOf("fetchPlayerList").size() > reads; })) << "the page is read again";
    // Emptied by hand, so that the second tap finds nothing waiting whatever the first receive
    // left behind.
    Data().FPToReceiveIds.clear();
    Tap(page->m_ReceiveAllButton->GetGameObject(), "receive all");
    Settle();
    EXPECT_EQ(CallsOf("receiveFP").size(), 1u) << "nothing waits";
}

TEST_F(FriendListPageTest, ClearingTheBlacklistAsksFirstAndSendsNothingWhenEmpty) {
    game::FriendListPage* page = OpenPage();
    // The blacklist part starts hidden, so it is switched on before its clear button is tapped.
    page->m_BlackListToggle->SetIsOn(true);
    Settle();
    Tap(page->m_ClearBlackListButton->GetGameObject(), "clear");
    Settle();
    // The question is asked even while the blacklist is empty; emptiness is only seen at the call,
    // which confirming then does not make.
    ASSERT_NE(Box(), nullptr);
    Tap(Box()->GetGameObject()->Find("Window/ConfirmButton"), "confirm");
    Settle();
    EXPECT_TRUE(CallsOf("removeBlacklist").empty());
    Data().blacklistIds = {"b1", "b2"};
    Tap(page->m_ClearBlackListButton->GetGameObject(), "clear");
    Settle();
    Tap(Box()->GetGameObject()->Find("Window/CancelButton"), "cancel");
    Settle();
    EXPECT_TRUE(CallsOf("removeBlacklist").empty()) << "cancelled";
    Tap(page->m_ClearBlackListButton->GetGameObject(), "clear");
    Settle();
    Tap(Box()->GetGameObject()->Find("Window/ConfirmButton"), "confirm");
    ASSERT_TRUE(Until([this] { return !CallsOf("removeBlacklist").empty(); }));
    Settle();
    // One call carries the whole blacklist. It is also the first recorded one, as both the empty
    // confirm and the cancel sent nothing.
    EXPECT_EQ(CallsOf("removeBlacklist").front().ids, (Ids{"b1", "b2"}));
    EXPECT_TRUE(Data().blacklistIds.empty());
    // No Refresh is called here: the page itself has to bring the label down to 0 after the
    // clearing.
    EXPECT_EQ(page->m_BlackListCapacityLabel->GetText(), Tr("屏蔽上限") + " 0/50");
}

TEST_F(FriendListPageTest, AToggleGoingOffHidesItsPartWithoutAReadAndOnReadsAgain) {
    game::FriendListPage* page = OpenPage();
    Data().blacklistIds = {"b1"};
    // The read made on opening must be over before the counting starts, or it would be taken for
    // one caused by a toggle.
    ASSERT_TRUE(Until([this] { return !CallsOf("fetchPlayerList").empty(); }));
    Settle();
    EXPECT_FALSE(page->m_BlackListObject->ActiveSelf());
    const auto reads = [this] { return CallsOf("fetchPlayerList").size(); };
    std::size_t before = reads();
    page->m_BlackListToggle->SetIsOn(true);
    EXPECT_TRUE(UntilLast("fetchPlayerList", Ids{"b1"}));
    Settle();
    EXPECT_TRUE(page->m_BlackListObject->ActiveSelf());
    // Switching on costs exactly one read, for the part that was switched on.
    EXPECT_EQ(reads(), before + 1);
    ASSERT_EQ(page->blacklistCellDatas().size(), 1u);
    before = reads();
    page->m_FriendListToggle->SetIsOn(false);
    page->m_BlackListToggle->SetIsOn(false);
    Settle();
    EXPECT_FALSE(page->m_FriendListObject->ActiveSelf());
    EXPECT_FALSE(page->m_BlackListObject->ActiveSelf());
    // Two parts went off and the count stands still, so hiding asks the backend for nothing.
    EXPECT_EQ(reads(), before);
    page->m_FriendListToggle->SetIsOn(true);
    EXPECT_TRUE(Until([&] { return reads() == before + 1; }));
    Settle();
    EXPECT_TRUE(page->m_FriendListObject->ActiveSelf());
    // Counted again after settling, because the wait above would also pass if a second read
    // followed.
    EXPECT_EQ(reads(), before + 1);
}

TEST_F(FriendListPageTest, TheFriendshipPointStockFollowsTheWarehouseWithoutARefresh) {
    game::FriendListPage* page = OpenPage();
    ASSERT_TRUE(Until([this] { return !CallsOf("fetchPlayerList").empty(); }));
    Settle();
    EXPECT_EQ(page->m_FriendPointLabel->GetText(), "0");
    const std::size_t reads = CallsOf("fetchPlayerList").size();
    ASSERT_TRUE(game::DataBridge::AddItem(game::FriendListPage::FRIENDSHIP_POINT_ID, 7, true));
    // Neither Refresh nor a wait stands between the add and this check: the label has to change
    // within AddItem itself.
    EXPECT_EQ(page->m_FriendPointLabel->GetText(), "7");
    EXPECT_EQ(CallsOf("fetchPlayerList").size(), reads);
}

TEST_F(FriendListPageTest, UnblockingACellRemovesThePlayerAndReadsThePageAgain) {
    Data().blacklistIds = {"b1", "b2"};
    game::FriendListPage* page = OpenPage();
    page->m_BlackListToggle->SetIsOn(true);
    Settle();
    game::StrangerCell* cell = nullptr;
    // The cell is picked by the uid of its record and not by its place in the list. A cell without
    // a record is skipped before its uid is read.
    for (game::StrangerCell* c : page->m_BlackListScrollView->GetGameObject()->GetComponentsInChildren<game::StrangerCell>())
        if (c->data() && c->data()->userInfo.uid == "b1") cell = c;
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->m_UnblockButton->GetGameObject()->ActiveSelf());
    const std::size_t readsBefore = CallsOf("fetchPlayerList").size();
    Tap(cell->m_UnblockButton->GetGameObject(), "unblock");
    ASSERT_TRUE(Until([this] { return !CallsOf("removeBlacklist").empty(); }));
    Settle();
    EXPECT_EQ(CallsOf("removeBlacklist").front().ids, Ids{"b1"});
    EXPECT_EQ(Data().blacklistIds, Ids{"b2"});
    // The page's other reads may be answered in any order: one read after the unblock asks for b2.
    EXPECT_TRUE(Until([&] {
        // The search begins at the first read after the tap, so an earlier read cannot satisfy it.
        const auto calls = CallsOf("fetchPlayerList");
        for (std::size_t i = readsBefore; i < calls.size(); ++i)
            if (calls[i].ids == Ids{"b2"}) return true;
        return false;
    }));
    EXPECT_EQ(page->m_BlackListCapacityLabel->GetText(), Tr("屏蔽上限") + " 1/50");
    Tap(page->m_InfoButton->GetGameObject(), "tips");
    Settle();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetType(), game::MessageBoxType::Hint);
    EXPECT_EQ(Box()->GetGameObject()->Find(game::MessageBox::CONTENT)->GetComponent<engine::Text>()->GetText(), Tr("好友上限说明"));
}

TEST_F(FriendListPageTest, FriendsSortOnlineFirstThenByLevel) {
    auto record = [](const char* uid, int level, bool online) {
        game::FriendCellData d;
        d.userInfo.uid = uid;
        d.commanderLevel = level;
        d.onlineStatus = online;
        return d;
    };
    // b has by far the highest level but is offline, so a at level 5 still goes before it. Between
    // a and c, both online, level 9 goes before level 5.
    const auto a = record("a", 5, true), b = record("b", 50, false), c = record("c", 9, true);
    EXPECT_TRUE(game::FriendListPage::SortRule(a, b));
    // Each pair is tried both ways round, since std::sort needs a strict order in which two
    // records never both come first.
    EXPECT_FALSE(game::FriendListPage::SortRule(b, a));
    EXPECT_TRUE(game::FriendListPage::SortRule(c, a));
    EXPECT_FALSE(game::FriendListPage::SortRule(a, c));
}

}  // namespace
