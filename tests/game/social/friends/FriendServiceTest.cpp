// The friend service against scripted answers: what each operation sends, what it changes on
// success and failure, the local checks, the pushes and the dots.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/social/friends/FriendPages.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::FriendPanel;
using Ids = std::vector<std::string>;

// Runs the friend service's operations against one scripted answer and compares the exact request
// text and the id lists before and after. Run moves the clock on and finishes an operation, so
// consecutive calls do not trip the repeat guard; tests of the guard itself create tasks side by
// side. Push hands a message straight to the service's handler, which changes the same friend data
// without a backend call. A test picks the uids to be refused through refusedUids, which is looked
// up at each call.
class FriendPanelServiceTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterFriendPanelContent();
        Answer("data", "friend", [this](const backend::CallContext& c) {
            // Refusals come before the other answers, so a listed uid fails whichever operation
            // names it. The uid is matched with its quotes: refusing a finds "a" but not
            // "acceptRequest", and f1 would not match "f10".
            for (const std::string& refused : refusedUids)
                if (c.params.find("\"" + refused + "\"") != std::string::npos) return Refused("拒绝" + refused);
            // The answer carries one reward, which gives the reward panel something to show after
            // a receive.
            if (c.params.find("\"receiveFP\"") != std::string::npos)
                return Ok(R"({"rewards":[{"rewardType":4,"itemId":409038,"count":2}],"itemDatas":[]})");
            // Always the same single player, whatever ids were asked for. What was asked is
            // checked on the recorded request instead.
            if (c.params.find("\"fetchPlayerList\"") != std::string::npos)
                return Ok(R"([{"userInfo":{"uid":"f1","username":"甲"},"commanderLevel":3,"onlineStatus":true,
                    "lastOnlineTime":"2026-12-28T10:00:00+00:00","friendData":{"requestIds":["u1"]}}])");
            if (c.params.find("\"searchPlayer\"") != std::string::npos ||
                c.params.find("\"fetchRecommendation\"") != std::string::npos)
                return Ok("[]");
            // Every remaining operation succeeds with this one message, even where the text does
            // not fit, so a test can tell the backend's words from the service's own.
            return std::string(R"({"code":1,"msg":"好友请求已发送","data":""})");
        });
    }
    static game::FriendData& Data() { return game::GameData::current->friendData; }
    // Past the repeat guard of the call before.
    static void Later() { engine::Clock::Advance(1); }
    void Run(engine::Task<void> task) {
        Later();
        Finish(std::move(task));
    }
    static void Push(const std::string& command, const std::string& data) {
        // A fresh message each time, so a handler that holds on to one is not affected by the next
        // push.
        auto message = std::make_shared<game::Proto::FriendMsg>();
        message->command = command;
        message->data = data;
        FriendPanel::OnProtobufMessageReceived(message);
    }

    // May be changed between two calls of a test: the answer reads it when a call comes in, not
    // when it is set up.
    std::vector<std::string> refusedUids;
};

TEST_F(FriendPanelServiceTest, EveryOperationSendsTheFriendCommandFirstWithItsKeys) {
    Data().friendIds = {"f1"};
    Data().requestIds = {"r1"};
    Data().FPToReceiveIds = {"f1"};
    // The whole text is compared, so key order counts as well, and so does the choice between one
    // playerId, a playerIds array and friendIds.
    const struct {
        // A function and not a finished task, so each operation starts only when its turn comes
        // and works on the lists the earlier ones left.
        std::function<engine::Task<void>()> run;
        const char* params;
    } cases[] = {
        {[] { return FriendPanel::SendRequest(Ids{}); }, R"({"command":"friend","operation":"sendRequest","playerIds":[]})"},
        {[] { return FriendPanel::SendRequest("s1"); }, R"({"command":"friend","operation":"sendRequest","playerIds":["s1"]})"},
        {[] { return FriendPanel::AcceptRequest("r1"); }, R"({"command":"friend","operation":"acceptRequest","playerId":"r1"})"},
        {[] { return FriendPanel::RefuseRequest(Ids{}); }, R"({"command":"friend","operation":"refuseRequest","playerIds":[]})"},
        {[] { return FriendPanel::DeleteFriend("f1"); }, R"({"command":"friend","operation":"deleteFriend","playerId":"f1"})"},
        {[] { return FriendPanel::AddBlackList("b1"); }, R"({"command":"friend","operation":"addBlacklist","playerId":"b1"})"},
        {[] { return FriendPanel::RemoveBlackList("b1"); }, R"({"command":"friend","operation":"removeBlacklist","playerIds":["b1"]})"},
        {[] { return FriendPanel::ReceiveFP("f1"); }, R"({"command":"friend","operation":"receiveFP","friendIds":["f1"]})"},
    };
    std::size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        Run(c.run());
        const auto calls = Calls("friend");
        // Each case may add exactly one call, so an extra read behind an operation would be
        // noticed here.
        ASSERT_EQ(calls.size(), ++n);
        EXPECT_EQ(calls.back(), c.params);
    }
    Later();
    const auto list = Finish(FriendPanel::FetchFriendList());
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().userInfo.username, "甲");
    EXPECT_EQ(list->front().friendData.requestIds, Ids{"u1"});
    // The earlier cases started from friend f1, added r1 by accepting and removed f1 by deleting,
    // which leaves r1 alone.
    EXPECT_EQ(Calls("friend").back(), R"({"command":"friend","operation":"fetchPlayerList","playerIds":["r1"]})") << "friendIds as they are now";
    Later();
    ASSERT_TRUE(Finish(FriendPanel::SearchPlayer("甲")).has_value());
    EXPECT_EQ(Calls("friend").back(), R"({"command":"friend","operation":"searchPlayer","searchKey":"甲"})");
    // No clock step separates this from the search before it, so the two must go through in quick
    // succession.
    ASSERT_TRUE(Finish(FriendPanel::FetchRecommendation()).has_value());
    EXPECT_EQ(Calls("friend").back(), R"({"command":"friend","operation":"fetchRecommendation"})");
}

TEST_F(FriendPanelServiceTest, TheBlockerAndTheGuardFollowEachOperation) {
    // Two guarded calls within 200 ms: the second is refused before it is sent.
    Data().friendIds = {"f1"};
    Later();
    // Both tasks are created before either is finished and with no clock step between them, which
    // is what the guard has to notice. Run would move the clock and hide it.
    auto first = FriendPanel::SendRequest("s1");
    auto second = FriendPanel::SendRequest("s2");
    Finish(std::move(first));
    Finish(std::move(second));
    EXPECT_EQ(Calls("friend").size(), 1u);
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("您的操作太快了")));
    // Unguarded reads and accepts go through at once; the read raises no request event.
    int requests = 0;
    // The listener writes to the local above. That counter is declared first and so outlives the
    // subscription when the test ends.
    engine::Subscription counter = game::TcbUtil::OnRequest.AddListener([&requests] { ++requests; });
    Data().requestIds = {"r1", "r2"};
    Finish(FriendPanel::FetchFriendList());
    EXPECT_EQ(requests, 0);
    Finish(FriendPanel::AcceptRequest(Ids{"r1", "r2"}));
    // Accepting raises the event once per uid, so two requests count two, while the read before it
    // left the count at zero.
    EXPECT_EQ(requests, 2);
    // One send that passed the guard, one read and two accepts make four.
    EXPECT_EQ(Calls("friend").size(), 4u);
    EXPECT_EQ(Data().friendIds, (Ids{"f1", "r1", "r2"}));
}

TEST_F(FriendPanelServiceTest, AcceptingAllOfRequestIdsItselfCallsOncePerUidInOrderAndARefusalStays) {
    Data().requestIds = {"a", "b", "c"};
    refusedUids = {"b"};
    // The argument is the very list that accepting shrinks. Walking it by index while erasing
    // would lose entries: once a is gone, b moves to index 0 and index 1 is already c.
    Run(FriendPanel::AcceptRequest(Data().requestIds));
    const auto calls = Calls("friend");
    ASSERT_EQ(calls.size(), 3u);
    // The character "abc"[i] is the uid expected in call i, so both the order and the single uid
    // per call are checked.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(calls[i].find(std::string("\"playerId\":\"") + "abc"[i] + "\""), std::string::npos) << calls[i];
    EXPECT_EQ(Data().friendIds, (Ids{"a", "c"}));
    // A refused request is kept, so the player can try it again.
    EXPECT_EQ(Data().requestIds, Ids{"b"});
    EXPECT_TRUE(HintShown("拒绝b"));
}

TEST_F(FriendPanelServiceTest, AcceptChecksTheListsBeforeAnyCall) {
    Data().requestIds = {"a"};
    // a is both a request and a friend, so it passes the first check and is stopped by the second.
    // x is in neither list and is stopped by the first.
    Data().friendIds = {"a"};
    Run(FriendPanel::AcceptRequest("x"));
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("好友请求不在申请列表中")));
    Run(FriendPanel::AcceptRequest("a"));
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("好友已添加")));
    EXPECT_TRUE(Calls("friend").empty());
}

TEST_F(FriendPanelServiceTest, RefusingWithRequestIdsItselfEmptiesItAndAFailureKeepsIt) {
    Data().requestIds = {"a", "b"};
    // Again the service's own list is passed in. The ids must reach the request before the list is
    // emptied, or the call would name nobody.
    Run(FriendPanel::RefuseRequest(Data().requestIds));
    EXPECT_TRUE(Data().requestIds.empty());
    EXPECT_EQ(Calls("friend").back(), R"({"command":"friend","operation":"refuseRequest","playerIds":["a","b"]})");
    Data().requestIds = {"a", "b"};
    // Refusing uses one call for all ids, so refusing a fails the whole call and b stays as well.
    refusedUids = {"a"};
    Run(FriendPanel::RefuseRequest(Data().requestIds));
    EXPECT_EQ(Data().requestIds, (Ids{"a", "b"}));
}

TEST_F(FriendPanelServiceTest, SendFPChecksEveryUidBeforeSendingAndMarksOnlyOnSuccess) {
    Data().friendIds = {"f1", "f2"};
    Data().FPSentIds = {"f2"};
    // Each row fails a local check. In the mixed rows f1 alone would be fine, but one bad uid
    // stops the whole batch, so f1 is neither sent nor marked.
    const struct {
        Ids uids;
        std::string toast;
    } refusals[] = {
        {{"s9"}, "s9 不是好友"},
        {{"f1", "f2"}, "f2 已赠送过友情点请勿重复赠送"},
        {{"f1", "s9"}, "s9 不是好友"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.toast);
        Run(FriendPanel::SendFP(r.uids));
        // The message begins with the uid that failed, f2 or s9, and not with the first one in the
        // list.
        EXPECT_TRUE(HintShown(r.toast));
        EXPECT_EQ(Data().FPSentIds, Ids{"f2"}) << "nothing marked";
    }
    EXPECT_TRUE(Calls("friend").empty());
    refusedUids = {"f1"};
    // This one passes the local checks and is refused by the backend; the mark must wait for the
    // answer.
    Run(FriendPanel::SendFP("f1"));
    EXPECT_TRUE(HintShown("拒绝f1"));
    EXPECT_EQ(Data().FPSentIds, Ids{"f2"});
    refusedUids.clear();
    // The same uid may be sent again, because the failed try left no mark that would count as a
    // repeat.
    Run(FriendPanel::SendFP("f1"));
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("友情点赠送成功")));
    EXPECT_EQ(Data().FPSentIds, (Ids{"f2", "f1"}));
}

TEST_F(FriendPanelServiceTest, BlockingChecksTheListAndItsCapacityThenDropsTheFriend) {
    // Fills the list exactly to its capacity with ids other than f1, so that only the full list
    // can be the reason for the refusal.
    for (int i = 0; i < game::FriendData::BLACKLIST_CAPACITY; ++i) Data().blacklistIds.push_back("b" + std::to_string(i));
    Run(FriendPanel::AddBlackList("f1"));
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("黑名单数量已达到上限")));
    // Cut down to one entry, so the capacity check passes and the duplicate is what stops b0.
    Data().blacklistIds = {"b0"};
    Run(FriendPanel::AddBlackList("b0"));
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("黑名单重复添加提示")));
    EXPECT_TRUE(Calls("friend").empty());

    // f1 stands in the friend, request and waiting-point lists, to show that blocking takes it out
    // of each while f2 is left alone.
    Data().friendIds = {"f1", "f2"};
    Data().requestIds = {"f1"};
    Data().FPToReceiveIds = {"f1", "f2"};
    Run(FriendPanel::AddBlackList("f1"));
    EXPECT_EQ(Data().blacklistIds, (Ids{"b0", "f1"}));
    EXPECT_EQ(Data().friendIds, Ids{"f2"});
    EXPECT_TRUE(Data().requestIds.empty());
    EXPECT_EQ(Data().FPToReceiveIds, Ids{"f2"});
    EXPECT_TRUE(HintShown("好友请求已发送")) << "the backend's msg as it comes";
    // The blacklist itself is the argument, and it must end up empty even though it changes during
    // the operation.
    Run(FriendPanel::RemoveBlackList(Data().blacklistIds));
    EXPECT_TRUE(Data().blacklistIds.empty());
}

TEST_F(FriendPanelServiceTest, DeleteAndReceiveChangeTheListsOnlyOnSuccess) {
    Data().friendIds = {"f1", "f2"};
    Data().FPToReceiveIds = {"f1", "f2"};
    refusedUids = {"f1"};
    Run(FriendPanel::DeleteFriend("f1"));
    EXPECT_EQ(Data().friendIds, (Ids{"f1", "f2"}));
    refusedUids.clear();
    Run(FriendPanel::DeleteFriend("f1"));
    EXPECT_EQ(Data().friendIds, Ids{"f2"});
    // Deleting a friend also drops the point waiting from that friend; f2's point is untouched.
    EXPECT_EQ(Data().FPToReceiveIds, Ids{"f2"});

    Run(FriendPanel::ReceiveFP(Ids{}));
    // The two calls counted are the refused delete and the successful one.
    EXPECT_EQ(Calls("friend").size(), 2u) << "an empty list makes no call";
    // Passes the list that receiving empties. The ids have to survive long enough to be entered as
    // received, which the check on f2 shows.
    Run(FriendPanel::ReceiveFP(Data().FPToReceiveIds));
    EXPECT_TRUE(Data().FPToReceiveIds.empty());
    EXPECT_EQ(Data().FPReceivedIds, Ids{"f2"});
    // The panel may open after the operation has finished, so it is waited for.
    EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow("RewardPanel"); }));
}

TEST_F(FriendPanelServiceTest, PushesChangeTheDataAsTheirTableSays) {
    Data().friendIds = {"f1"};
    // Each row gives all three lists after its push and builds on the row before it, so the rows
    // cannot be reordered. For example, s2 becomes a friend only because its request was recorded
    // two rows earlier.
    const struct {
        const char* command;
        const char* uid;
        Ids friends, requests, toReceive;
    } steps[] = {
        {"sendFP", "s9", {"f1"}, {}, {}},                    // not a friend
        {"sendFP", "f1", {"f1"}, {}, {"f1"}},
        {"sendFP", "f1", {"f1"}, {}, {"f1"}},                // twice before receipt
        {"sendRequest", "s2", {"f1"}, {"s2"}, {"f1"}},
        {"sendRequest", "s2", {"f1"}, {"s2"}, {"f1"}},
        {"acceptRequest", "s2", {"f1", "s2"}, {}, {"f1"}},
        {"deleteFriend", "f1", {"s2"}, {}, {}},              // the waiting point goes too
        {"deleteFriend", "", {"s2"}, {}, {}},
        {"support", "s2", {"s2"}, {}, {}},                   // another feature's
        {"unknown", "s2", {"s2"}, {}, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.command) + " " + s.uid);
        // A push already applied must change nothing: the repeated sendFP and sendRequest rows
        // expect the same lists as before, without a second entry.
        Push(s.command, s.uid);
        EXPECT_EQ(Data().friendIds, s.friends);
        EXPECT_EQ(Data().requestIds, s.requests);
        EXPECT_EQ(Data().FPToReceiveIds, s.toReceive);
    }
    // Carries a command the friend handler knows, so only the message's type can keep s5 out of
    // the requests.
    auto other = std::make_shared<game::Proto::RegimentMsg>();
    other->command = "sendRequest";
    other->data = "s5";
    FriendPanel::OnProtobufMessageReceived(other);
    EXPECT_TRUE(Data().requestIds.empty()) << "another message type";
    EXPECT_TRUE(Calls("friend").empty());
}

TEST_F(FriendPanelServiceTest, TheDotsFollowTheRulesAndAnOpenWindowRefreshesOnPush) {
    EXPECT_FALSE(FriendPanel::CheckRedDot());
    Data().friendIds = {"f1"};
    Data().FPToReceiveIds = {"f1"};
    EXPECT_TRUE(FriendPanel::CheckFriendListRedDot());
    // f1's point keeps waiting, so the dot goes out because of the daily limit and not because the
    // list is empty.
    for (int i = 0; i < 20; ++i) Data().FPReceivedIds.push_back("r" + std::to_string(i));
    EXPECT_FALSE(FriendPanel::CheckRedDot()) << "twenty received today";
    FriendPanel* panel = Open<FriendPanel>();
    ASSERT_NE(panel, nullptr);
    // Looks the dot up anew each time and gives null when the tab has none, so the first use below
    // is checked before the others rely on it.
    auto dot = [panel](const char* tab) {
        engine::GameObject* go = panel->GetGameObject()->Find(std::string("Window/Pages/Tabs/") + tab + "/RedDot");
        return go ? go->GetComponent<game::RedDot>() : nullptr;
    };
    ASSERT_NE(dot(FriendPanel::REQUEST_TAB), nullptr);
    EXPECT_FALSE(dot(FriendPanel::REQUEST_TAB)->IsShow());
    // The window is not refreshed by the test; the push alone has to light the tab.
    Push("sendRequest", "s1");
    EXPECT_TRUE(dot(FriendPanel::REQUEST_TAB)->IsShow());
    // Still off after the push's refresh, as twenty points are received and f1's waiting one does
    // not count.
    EXPECT_FALSE(dot(FriendPanel::FRIEND_LIST_TAB)->IsShow());
    EXPECT_FALSE(dot(FriendPanel::SEARCH_TAB)->IsShow());
    // This was false just before the window opened, so the request alone now makes it true.
    EXPECT_TRUE(FriendPanel::CheckRedDot());
}

}  // namespace

namespace {

// With the main view shown and no friends window loaded, a push changes the data and the main
// view's friend dot only.
class FriendPushMainViewTest : public testsupport::ScreenWorldTest {
protected:
    // The content has to be registered before a test opens the main view.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterMainViewContent();
        game::RegisterPanelContent<game::MainViewPanel>([](engine::GameObject* root) { game::BuildMainViewContent(root); });
        game::UnlockManager::SetUnlockConfigs({});
        game::GameData::current->flags.skipNoviceGuide = true;
    }
    static bool FriendDotShown() {
        // Looks for the friend item's label with the dot mark behind it in the drawn picture, so
        // it tells what is on screen and not what a RedDot object holds. It is also false when the
        // item is not drawn at all, so a false result alone does not prove the dot is off.
        return engine::Display::Picture().find("SideItems/FriendItem \"" + game::Tr("好友") + " ●\"") != std::string::npos;
    }
    static void Push(const std::string& command, const std::string& data) {
        auto message = std::make_shared<game::Proto::FriendMsg>();
        message->command = command;
        message->data = data;
        game::FriendPanel::OnProtobufMessageReceived(message);
    }
};

TEST_F(FriendPushMainViewTest, APointOrARequestLightsTheMainViewDotWithoutTheWindow) {
    // f1 has to be a friend beforehand, because a point pushed by anyone else is ignored and would
    // light nothing.
    game::GameData::current->friendData.friendIds = {"f1"};
    ASSERT_NE(Open<game::MainViewPanel>(), nullptr);
    Step(5);
    // The unlit state is checked first, so the light after the push can be put down to the push.
    EXPECT_FALSE(FriendDotShown());
    Push("sendFP", "f1");
    EXPECT_TRUE(FriendDotShown());
    EXPECT_EQ(game::UIManager::FindPanel<FriendPanel>(), nullptr) << "the window is not loaded by a push";
    // A deleted friend's waiting point goes; the dot stays until the main view refreshes it.
    Push("deleteFriend", "f1");
    EXPECT_TRUE(game::GameData::current->friendData.FPToReceiveIds.empty());
    EXPECT_TRUE(FriendDotShown());
    Push("sendRequest", "s1");
    // The dot was lit already, so it only shows that the request did not put it out; the id list
    // below shows that the request arrived.
    EXPECT_TRUE(FriendDotShown());
    EXPECT_EQ(game::GameData::current->friendData.requestIds, Ids{"s1"});
    // All of this happens on the pushes alone, without asking the backend for the friend lists.
    EXPECT_TRUE(Calls("friend").empty());
}

}  // namespace
