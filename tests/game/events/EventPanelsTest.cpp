// The panels of TA01 to TA04 and the server-opening activity: their tabs and dots, the currency
// count, the countdown and locks, the TA04 seed and the friend-support pushes through the hub.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/events/core/SOAPanel.hpp"
#include "game/events/core/TA03Panel.hpp"
#include "game/events/core/TA04Panel.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/events/pages/EventStorePages.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/RedDot.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

using eventtest::DateTime;
using eventtest::TimeSpan;

// Common ground for the panel tests. It leaves the entries unloaded, so that each test can first
// choose the clock, the event's start or the unlock rules, and then call LoadEntries before it
// opens a panel.
class EventPanelsTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        WriteTable("MaterialData", R"([{"id": 409018, "name": "助力点", "rarity": 3}, {"id": 409021, "name": "冰块", "rarity": 3},
            {"id": 409037, "name": "迷雾之瓶", "rarity": 3}, {"id": 409039, "name": "次元水晶", "rarity": 3}])");
    }
    static engine::TextBase* Label(game::UIPanelBase* panel, const char* path) {
        engine::GameObject* go = panel->GetGameObject()->Find(path);
        return go ? go->GetComponent<engine::TextBase>() : nullptr;
    }
    // Gives null both when the tab or its dot is missing and when the object has no RedDot, so one
    // null check covers these cases.
    static game::RedDot* TabDot(game::UIPanelBase* panel, const char* tab) {
        engine::GameObject* go = panel->GetGameObject()->Find(std::string("Window/Pages/Tabs/") + tab + "/RedDot");
        return go ? go->GetComponent<game::RedDot>() : nullptr;
    }
    // Appends without looking for the same id, which lets a test own several copies of one member
    // at different rarities.
    void AddMember(int id, int rarity) {
        auto member = std::make_shared<game::CharacterData>();
        member->id = id;
        member->rarity = rarity;
        game::GameData::current->characterDatas.push_back(member);
    }
    static constexpr int SEED_KEY = 303;  // 队员进阶 of 11001
};

// Opens the panels by clicking their entries, as a player would, and compares the pages with the
// table by position, so the order of pages is checked as well as their names.
TEST_F(EventPanelsTest, EachPanelShowsItsTabsWithTheirPagesAndDots) {
    LoadEntries();
    const struct {
        const char* entry;
        const char* panel;
        std::vector<const char*> tabs;
        std::vector<const char*> pages;
    } cases[] = {
        {"TimedActivity01Entry", "TimedActivity01Panel", {"SignInTab", "MissionTab", "BossTab", "StoreTab"},
         {"TA01SignInPage", "TA01MissionPage", "TA01BossPage", "TA01StorePage"}},
        {"TimedActivity02Entry", "TimedActivity02Panel", {"SignInTab", "MissionTab", "BossTab", "StoreTab"},
         {"TA02SignInPage", "TA02MissionPage", "TA02BossPage", "TA02StorePage"}},
        {"TA03Entry", "TA03Panel", {"SignInTab", "MissionTab", "StoreTab"}, {"TA03SignInPage", "TA03MissionPage", "TA03StorePage"}},
        {"TA04Entry", "TA04Panel", {"SignInTab", "MissionTab", "StoreTab"}, {"TA04SignInPage", "TA04MissionPage", "TA04StorePage"}},
        {"SOAEntry", "SOAPanel", {"HireTab", "ServerTab", "StoreTab", "RebateTab"},
         {"SOAHireProjectPage", "SOAServerRewardPage", "SOAPackageStorePage", "SOARebatePage"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        engine::GameObject* entry = entries->FindChild(c.entry);
        ASSERT_NE(entry, nullptr);
        entry->GetComponent<engine::Button>()->onClick.Invoke();
        ASSERT_TRUE(Until([&] { return game::UIManager::IsPanelShow(c.panel); }));
        // The cast gives null for a panel that is not built on the paged base, and the check below
        // turns that into a failure instead of a crash.
        auto* panel = dynamic_cast<game::UIPanelBaseWithExtra*>(game::UIManager::FindPanel(c.panel));
        ASSERT_NE(panel, nullptr);
        for (const char* tab : c.tabs) EXPECT_NE(TabDot(panel, tab), nullptr) << tab;
        ASSERT_NE(panel->pageController(), nullptr);
        // Must be an assertion that stops the test, because the loop below indexes the page list
        // by the expected size.
        ASSERT_EQ(panel->pageController()->pages().size(), c.pages.size());
        for (std::size_t i = 0; i < c.pages.size(); ++i)
            EXPECT_EQ(panel->pageController()->pages()[i]->GetGameObject()->Name(), c.pages[i]);
        panel->HideSelf();
        // Waits until the panel is gone, so the next entry is clicked with the previous panel out
        // of the way.
        ASSERT_TRUE(Until([&] { return !game::UIManager::IsPanelShow(c.panel); }));
    }
    EXPECT_TRUE(Hints().empty());
}

// The label follows two paths: changes to the warehouse while the panel is active, and a fresh
// read when it becomes active again. The amounts run 5, then 5 + 3 = 8, and 10 after two more were
// added while it was inactive.
TEST_F(EventPanelsTest, TheCountFollowsTheWarehouseWhileActiveAndIsReadAfreshWhenTheBattleGivesThePanelBack) {
    LoadEntries();
    ASSERT_TRUE(game::DataBridge::AddItem(game::TimedActivity01Panel::HELP_POINT, 5));
    auto* panel = Open<game::TimedActivity01Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pointCountLabel()->GetText(), "5");
    ASSERT_TRUE(game::DataBridge::AddItem(game::TimedActivity01Panel::HELP_POINT, 3));
    EXPECT_EQ(panel->pointCountLabel()->GetText(), "8");
    // Adding a different item must not move the label, so the panel has to tell its own currency
    // from the rest.
    ASSERT_TRUE(game::DataBridge::AddItem(game::TimedActivity02Panel::ICE_BLOCK_ID, 3));
    EXPECT_EQ(panel->pointCountLabel()->GetText(), "8") << "another event's currency";

    panel->GetGameObject()->SetActive(false);  // as the boss battle does
    ASSERT_TRUE(game::DataBridge::AddItem(game::TimedActivity01Panel::HELP_POINT, 2));
    // The warehouse already holds 10 here, but an inactive panel does not update, so the old text
    // stays until it is activated.
    EXPECT_EQ(panel->pointCountLabel()->GetText(), "8");
    panel->GetGameObject()->SetActive(true);
    EXPECT_EQ(panel->pointCountLabel()->GetText(), "10");

    auto* ta04 = Open<game::TA04Panel>();
    ASSERT_NE(ta04, nullptr);
    // None of this panel's currency was added, so it starts from zero and does not pick up the
    // amounts of the other two events.
    EXPECT_EQ(ta04->pointCountLabel()->GetText(), "0");
}

// The dot is switched on by hand between two shows, since a dot that merely starts off would pass
// without the panel ever clearing it.
TEST_F(EventPanelsTest, TheStoreDotsOfTA03AndTA04AreOffAfterEveryShow) {
    LoadEntries();
    // The casts bring the two panel types to one base pointer so that they can share the loop.
    for (game::UIPanelBase* panel : {static_cast<game::UIPanelBase*>(Open<game::TA03Panel>()),
                                     static_cast<game::UIPanelBase*>(Open<game::TA04Panel>())}) {
        ASSERT_NE(panel, nullptr);
        game::RedDot* dot = TabDot(panel, "StoreTab");
        ASSERT_NE(dot, nullptr);
        EXPECT_FALSE(dot->IsShow());
        dot->SetIsShow(true);
        panel->HideSelf();
        Step(60);
        // Shows the panel again by its object's name, which is the name the manager knows it by.
        ASSERT_NE(Finish(game::UIManager::ShowAsync(panel->GetGameObject()->Name(), false)), nullptr);
        EXPECT_FALSE(dot->IsShow());
    }
}

// A remaining time and the text the label must show for it.
struct CountdownCase {
    const char* name;
    TimeSpan beforeEnd;  // negative: past the end
    const char* text;
};

class SOACountdownTest : public EventPanelsTest, public ::testing::WithParamInterface<CountdownCase> {};

// Sets the clock to a given distance from the end and asks the panel to refresh directly, so no
// tick has to be waited for.
TEST_P(SOACountdownTest, TheLabelCountsDownToTheEnd) {
    const CountdownCase& c = GetParam();
    // The default event lasts just under eight days, so the case with twelve days left would fall
    // before its start. A start twenty days before the end keeps it inside, and it is set before
    // the entries are loaded.
    start = eventtest::EVENT_END - TimeSpan(20, 0, 0, 0);
    LoadEntries(eventtest::EVENT_END - TimeSpan(1, 0, 0, 0));
    auto* panel = Open<game::SOAPanel>();
    ASSERT_NE(panel, nullptr);
    // A negative distance moves the clock past the end: subtracting -TimeSpan(1) lands just after
    // it.
    SetNow(eventtest::EVENT_END - c.beforeEnd);
    panel->UpdateTimer();
    EXPECT_EQ(panel->timeLabel()->GetText(), c.text);
}

// The end itself still shows a countdown of zero; the closing text appears only after it. Hours
// and minutes are padded to two digits, days are not.
INSTANTIATE_TEST_SUITE_P(
    Table, SOACountdownTest,
    ::testing::Values(CountdownCase{"OneDayThreeHoursFiveMinutes", TimeSpan(1, 3, 5, 0), "1天03时05分"},
                      CountdownCase{"ExactlyTwelveDays", TimeSpan(12, 0, 0, 0), "12天00时00分"},
                      CountdownCase{"AtTheEnd", TimeSpan(0), "0天00时00分"},
                      CountdownCase{"TheInstantAfterTheEnd", -TimeSpan(1), "活动已结束"}),
    [](const ::testing::TestParamInfo<CountdownCase>& param) { return std::string(param.param.name); });

// Covers the timer's own ticking and the rebate tab, which is shown at 6 days 23 hours after the
// start and hidden by a show at 7 days.
TEST_F(EventPanelsTest, TheCountdownTicksEverySecondWhileShownAndTheRebateTabGoesAfterSevenDays) {
    LoadEntries(eventtest::EVENT_START + TimeSpan(6, 23, 0, 0));
    auto* panel = Open<game::SOAPanel>();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* rebate = panel->GetGameObject()->Find(std::string(game::SOAPanel::TABS) + "/RebateTab");
    ASSERT_NE(rebate, nullptr);
    EXPECT_TRUE(rebate->ActiveSelf());
    EXPECT_EQ(panel->timeLabel()->GetText(), "1天00时59分");
    SetNow(eventtest::EVENT_END - TimeSpan(0, 0, 30, 0));
    // Nothing calls UpdateTimer here, so the new text proves that the panel ticks by itself. The
    // label drops seconds, so just over a second past the 30-minute mark reads 29 minutes.
    Step(70);  // over a second of game time
    EXPECT_EQ(panel->timeLabel()->GetText(), "0天00时29分");

    SetNow(eventtest::EVENT_START + TimeSpan(7, 0, 0, 0));
    EXPECT_TRUE(rebate->ActiveSelf()) << "only the next show hides it";
    panel->HideSelf();
    Step(60);
    // The tab's visibility is decided when the panel is shown, so the panel is hidden and shown
    // again to apply the seven-day limit.
    ASSERT_NE(Finish(game::UIManager::ShowAsync<game::SOAPanel>(false)), nullptr);
    EXPECT_FALSE(rebate->ActiveSelf());
}

// Locks the feature before the entries load, then checks three of the tabs and the text a locked
// click shows.
TEST_F(EventPanelsTest, TheSOATabsAreLockedWithTheFeaturesHint) {
    game::UnlockManager::SetUnlockConfigs({{game::UnlockType::开服活动, 2, 1}});
    // These two checks guard the test itself: without a lock, or with an empty description, the
    // later comparisons would prove nothing.
    ASSERT_TRUE(game::UnlockManager::CheckIsLocked(game::UnlockType::开服活动));
    ASSERT_FALSE(game::UnlockManager::GetUnlockDescription(game::UnlockType::开服活动).empty());
    LoadEntries();
    auto* panel = Open<game::SOAPanel>();
    ASSERT_NE(panel, nullptr);
    for (const char* tab : {"HireTab", "ServerTab", "StoreTab"}) {
        auto* item = panel->GetGameObject()->Find(std::string(game::SOAPanel::TABS) + "/" + tab)->GetComponent<game::LockableUIItem>();
        ASSERT_NE(item, nullptr) << tab;
        EXPECT_TRUE(item->isLocked()) << tab;
        item->OnLockedClick();
        EXPECT_TRUE(Until([] { return HintShown(game::UnlockManager::GetUnlockDescription(game::UnlockType::开服活动)); }))
            << tab;
    }
}

// Opening the panel reports the lowest rarity among the copies of member 11001. With copies at 5
// and 3 the value is 3; member 40008 at rarity 2 is lower but is a different member and does not
// count.
TEST_F(EventPanelsTest, TheSeedSendsTheLowestRarityOfTheFeaturedMemberOnce) {
    LoadEntries();
    AddMember(11001, 5);
    AddMember(40008, 2);
    AddMember(11001, 3);
    ASSERT_NE(Open<game::TA04Panel>(), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Reports("ta04"), std::vector<std::string>{
        R"({"command":"ta04","operation":"modifyMission","missionType":2,"value":3,"memberIndex":2})"});
    EXPECT_EQ(game::GameData::current->TA04Data.progressDict[SEED_KEY], 3);

    // A new panel finds the key and sends nothing, whatever its value.
    game::GameData::current->TA04Data.progressDict[SEED_KEY] = 0;
    // Releases the panel so that the next open goes through a new one, where the seed check runs
    // again. The stored 0 shows that the check asks whether the key exists, not whether its value
    // is above zero.
    game::UIManager::ReleasePanel(game::UIManager::FindPanel<game::TA04Panel>());
    Step(2);
    ASSERT_NE(Open<game::TA04Panel>(), nullptr);
    ASSERT_TRUE(Settle());
    // Still the single report from the first panel.
    EXPECT_EQ(Reports("ta04").size(), 1u);
}

// Owning no copy gives the value 0, and it is sent and stored like any other, so the key exists
// afterwards and later panels stay quiet.
TEST_F(EventPanelsTest, WithoutTheFeaturedMemberTheSeedStillSendsZero) {
    LoadEntries();
    ASSERT_NE(Open<game::TA04Panel>(), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Reports("ta04"), std::vector<std::string>{
        R"({"command":"ta04","operation":"modifyMission","missionType":2,"value":0,"memberIndex":2})"});
    // Uses at, which throws for a missing key; the index operator would create a zero and pass
    // even if nothing had been stored.
    EXPECT_EQ(game::GameData::current->TA04Data.progressDict.at(SEED_KEY), 0);
}

// Connects the client's push socket to the test server as user u1 with two known friends, so that
// support messages travel the whole way from the server to the TA04 data.
class EventSupportPushTest : public EventPanelsTest {
protected:
    void SetUp() override {
        EventPanelsTest::SetUp();
        // Run by hand here because the support handling has to work without a TA04 panel, as in
        // the first test below, which never opens one.
        game::TA04Panel::OnStartup();
        game::GameData::current->friendData.friendIds = {"friend-1", "friend-2"};
        game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
        // The uid must match the user that Push sends to, or the frames would have no receiver.
        auto connect = client.ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push?uid=u1&token=" +
                                           game::TcbUtil::gameApp()->AccessToken());
        ASSERT_TRUE(Until([&] { return connect.IsDone(); }));
        ASSERT_TRUE(connect.Result().first) << connect.Result().second;
        // The client can finish connecting before the server has listed it, and a push sent in
        // that gap could be missed, so both sides are waited for.
        ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
    }
    void TearDown() override {
        // Closes the socket while the world and its server still stand, then lets the base tear
        // them down.
        game::ProtobufWebSocketClient::main().Close();
        EventPanelsTest::TearDown();
    }
    // Pushes each message through the hub, then a last one whose arrival is waited for.
    void Push(const std::vector<std::pair<std::string, std::string>>& messages) {
        game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
        int delivered = 0;
        // The listener counts into a local variable by reference, so the subscription is a local
        // too and lasts only for this call.
        engine::Subscription counter = client.OnProtobufMessageReceived.AddListener([&](const auto&) { ++delivered; });
        for (const auto& [command, data] : messages) {
            game::Proto::FriendMsg message;
            message.command = command;
            message.data = data;
            const auto frame = client.EncodeFrame(message);
            // The encoded frame is copied into a byte vector, the form in which it is handed to
            // the server.
            server.PushToUser("u1", std::vector<std::uint8_t>(frame.begin(), frame.end()));
        }
        // Messages that change nothing are delivered as well, so the wait compares deliveries with
        // the number sent and not with any effect on the data.
        EXPECT_TRUE(Until([&] { return delivered == static_cast<int>(messages.size()); }));
    }
    // Reads the live counter of supports received, which belongs to no member and is not daily.
    static int Received() {
        return game::GameData::current->TA04Data.progressDict[game::TA04MissionConfig::CalculateKey(
            game::TA04MissionType::好友获力, -1, false)];
    }
};

// Of the five messages only the first counts. The second repeats a friend, the third comes from
// someone not in the friend list, the fourth has no sender and the fifth is another command.
TEST_F(EventSupportPushTest, OneSupportPerFriendCountsAndOthersChangeNothing) {
    Push({{"support", "friend-1"}, {"support", "friend-1"}, {"support", "stranger"}, {"support", ""}, {"apply", "friend-2"}});
    EXPECT_EQ(Received(), 1);
    // The ids already counted are kept beside the number, which is what lets a repeat be told from
    // a new friend.
    EXPECT_EQ(game::GameData::current->TA04Data.receivedSupportIds, std::vector<std::string>{"friend-1"});
    Push({{"support", "friend-2"}});
    EXPECT_EQ(Received(), 2);
    EXPECT_TRUE(Reports("ta04").empty()) << "no backend call";
}

// A support that arrives while another page is open must raise the counter without switching the
// page or showing a toast.
TEST_F(EventSupportPushTest, ASupportWhileTheStorePageShowsChangesTheDataOnly) {
    LoadEntries();
    game::GameData::current->TA04Data.progressDict[SEED_KEY] = 5;  // no seed report
    auto* panel = Open<game::TA04Panel>();
    ASSERT_NE(panel, nullptr);
    // Without these steps the tab bar's own start could come after ShowPage and put the first tab
    // back in place of the store.
    Step(2);  // the tab bar starts on its first tab
    ASSERT_NE(panel->ShowPage<game::TA04StorePage>(), nullptr);
    Step(2);
    // Confirms that the store page is really current before the push; otherwise the check after it
    // would say nothing about the page staying put.
    ASSERT_NE(dynamic_cast<game::TA04StorePage*>(panel->currentPage()), nullptr);
    Push({{"support", "friend-2"}});
    EXPECT_EQ(Received(), 1);
    EXPECT_NE(dynamic_cast<game::TA04StorePage*>(panel->currentPage()), nullptr);
    EXPECT_TRUE(Hints().empty());
}

}  // namespace
