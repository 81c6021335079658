// The friend and stranger cells: online and age texts, the point and request buttons, the daily
// limit, the profile on the avatar and the lists' empty display.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/friends/FriendCells.hpp"
#include "tests/game/social/friends/FriendWindowTestSupport.hpp"

namespace {

using namespace friendwindowtest;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Builds either cell's record from the same JSON: level 7, last online 3 minutes ago. The texts
// checked below rest on these two numbers.
template <class T>
T FriendCellsRecord(const std::string& uid, bool online = false, const Ids& requestIds = {}) {
    return engine::json::FromJsonOrThrow<T>(PlayerRecord(uid, 7, online, 3, requestIds), game::JsonDefaults::Settings());
}

class FriendCellsTest : public FriendWindowTest {
protected:
    // The cell is created under the panel's Window object, so the panel must be open before this
    // is called.
    game::FriendCell* NewFriendCell(game::FriendPanel* panel) { return game::FriendCell::Create(panel->GetGameObject()->FindChild("Window")); }
    game::StrangerCell* NewStrangerCell(game::FriendPanel* panel) {
        return game::StrangerCell::Create(panel->GetGameObject()->FindChild("Window"));
    }
};

TEST_F(FriendCellsTest, AgeTextsCountDaysHoursAndMinutesAndFriendsAloneHaveTheMonth) {
    // A larger unit is used only when the span is more than one of it, and the rest is cut off: 90
    // minutes give 1 hour, 36 hours give 1 day, but exactly 24 hours stay 24 hours. Below a minute
    // the text still says 1. With the month rule anything over 31 days becomes a month; without it
    // the days go on, as 40 shows.
    const struct {
        std::chrono::system_clock::duration span;
        bool monthRule;
        std::string text;
    } cases[] = {
        {hours(24 * 31), true, "31天前"},
        {hours(24 * 31 + 1), true, "一个月前"},
        {hours(24 * 32), false, "32天前"},
        {hours(24 * 40), false, "40天前"},
        {seconds(50), true, "1分钟前"},
        {minutes(90), true, "1小时前"},
        {hours(36), false, "1天前"},
        {minutes(60), true, "60分钟前"},  // an hour is not more than an hour
        {hours(24), true, "24小时前"},
        {minutes(2), false, "2分钟前"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::PlayerCellAgeText(c.span, c.monthRule), c.text);
    }
    const auto now = engine::Clock::UtcNow();
    // The online flag wins over the age: 500 hours since the last visit must not show.
    const game::PlayerOnlineText online = game::PlayerCellOnlineText(true, now - hours(500), now, true);
    EXPECT_EQ(online.text, "在线");
    EXPECT_EQ(online.color, (engine::Color{0xE5 / 255.0f, 0xC2 / 255.0f, 0x26 / 255.0f, 1}));
    const game::PlayerOnlineText offline = game::PlayerCellOnlineText(false, now - hours(3), now, false);
    EXPECT_EQ(offline.text, "上次在线3小时前");
    EXPECT_EQ(offline.color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(FriendCellsTest, FriendPointButtonsFollowTheLists) {
    game::FriendPanel* panel = OpenWindow();
    ASSERT_NE(panel, nullptr);
    game::FriendCell* cell = NewFriendCell(panel);
    Data().friendIds = {"f1"};
    // Sending depends on the sent list alone. For receiving, the received list is looked at first,
    // and the button works only if a point waits and none was received.
    const struct {
        Ids sent, toReceive, received;
        const char* sendLabel;
        bool sendable;
        const char* receiveLabel;
        bool receivable;
    } cases[] = {
        {{}, {"f1"}, {"f1"}, "赠送友情点", true, "已接收", false},  // received today though another waits
        {{}, {}, {}, "赠送友情点", true, "接收友情点", false},
        {{}, {"f1"}, {}, "赠送友情点", true, "接收友情点", true},
        {{"f1"}, {}, {}, "已赠送", false, "接收友情点", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sendLabel) + c.receiveLabel);
        Data().FPSentIds = c.sent;
        Data().FPToReceiveIds = c.toReceive;
        Data().FPReceivedIds = c.received;
        // The labels are computed here from the lists, so the lists must be set before the call.
        cell->SetData(FriendCellsRecord<game::FriendCellData>("f1"));
        EXPECT_EQ(cell->m_SendFPLabel->GetText(), c.sendLabel);
        EXPECT_EQ(cell->m_SendFPButton->IsInteractable(), c.sendable);
        EXPECT_EQ(cell->m_ReceiveFPLabel->GetText(), c.receiveLabel);
        EXPECT_EQ(cell->m_ReceiveFPButton->IsInteractable(), c.receivable);
    }
    EXPECT_EQ(cell->m_LevelLabel->GetText(), "指挥官等级7");
    EXPECT_EQ(cell->m_NameLabel->GetText(), "名f1");
    EXPECT_EQ(cell->m_OnlineTimeLabel->GetText(), "上次在线3分钟前");
}

TEST_F(FriendCellsTest, TwentyReceptionsStopAReceivePressWithItsHint) {
    game::FriendPanel* panel = OpenWindow();
    game::FriendCell* cell = NewFriendCell(panel);
    Data().friendIds = {"f1"};
    Data().FPToReceiveIds = {"f1"};
    // Twenty other uids, r0 to r19. Since f1 is not among them, the press is stopped by the count
    // and not by an earlier point from this friend.
    for (int i = 0; i < 20; ++i) Data().FPReceivedIds.push_back("r" + std::to_string(i));
    cell->SetData(FriendCellsRecord<game::FriendCellData>("f1"));
    // Calls the handler directly. The limit is checked at the press, so the hint appears and no
    // call goes out.
    cell->ReceiveFriendshipPoint();
    Settle();
    EXPECT_TRUE(HintShown(Tr("友情点领取上限提示")));
    EXPECT_TRUE(CallsOf("receiveFP").empty());
    // Below the limit the one uid is received.
    Data().FPReceivedIds.pop_back();
    Later();
    cell->ReceiveFriendshipPoint();
    // Waits for the call to go out, then lets it settle, because the label changes only with the
    // answer.
    ASSERT_TRUE(Until([this] { return !CallsOf("receiveFP").empty(); }));
    Settle();
    EXPECT_EQ(CallsOf("receiveFP").front().ids, Ids{"f1"});
    EXPECT_EQ(cell->m_ReceiveFPLabel->GetText(), "已接收");
}

TEST_F(FriendCellsTest, TheRequestButtonTakesBlockedThenFriendThenApplied) {
    game::FriendPanel* panel = OpenWindow();
    game::StrangerCell* cell = NewStrangerCell(panel);
    // Rows with two flags set fix the order: blocked hides friend and applied, and friend hides
    // applied.
    const struct {
        bool blocked, isFriend, applied;
        const char* label;
    } cases[] = {
        {true, true, false, "已屏蔽"}, {true, false, true, "已屏蔽"}, {false, true, true, "已添加"},
        {false, false, true, "已申请"}, {false, false, false, "添加"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Data().blacklistIds = c.blocked ? Ids{"s1"} : Ids{};
        Data().friendIds = c.isFriend ? Ids{"s1"} : Ids{};
        // Applied is read from the stranger's record, whose request list holds the player's uid,
        // u1. The other rows hold x9, so a non-empty list alone must not count as applied.
        auto record = FriendCellsRecord<game::StrangerCellData>("s1", false, c.applied ? Ids{"u1"} : Ids{"x9"});
        record.cellType = game::StrangerCellType::Search;
        cell->SetData(record);
        EXPECT_EQ(cell->m_RequestLabel->GetText(), c.label);
        // The button can be pressed only while it offers to add. The other three labels just
        // report a state.
        EXPECT_EQ(cell->m_RequestButton->IsInteractable(), std::string(c.label) == "添加");
    }
    // The cell type picks the buttons.
    const struct {
        game::StrangerCellType type;
        bool request, unblock, answer;
    } types[] = {{game::StrangerCellType::BlackList, false, true, false},
                 {game::StrangerCellType::RequestList, false, false, true},
                 {game::StrangerCellType::Search, true, false, false}};
    for (const auto& t : types) {
        auto record = FriendCellsRecord<game::StrangerCellData>("s1");
        record.cellType = t.type;
        cell->SetData(record);
        EXPECT_EQ(cell->m_RequestButton->GetGameObject()->ActiveSelf(), t.request);
        EXPECT_EQ(cell->m_UnblockButton->GetGameObject()->ActiveSelf(), t.unblock);
        // Accept and refuse appear together, and for the request list alone.
        EXPECT_EQ(cell->m_AcceptButton->GetGameObject()->ActiveSelf(), t.answer);
        EXPECT_EQ(cell->m_RefuseButton->GetGameObject()->ActiveSelf(), t.answer);
    }
}

TEST_F(FriendCellsTest, AddMarksTheRequestAppliedAlsoWhenRefused) {
    // Makes the backend refuse the request, so the mark checked below cannot come from a success.
    refusals = {{"sendRequest", ""}};
    game::FriendPanel* panel = OpenWindow();
    game::StrangerCell* cell = NewStrangerCell(panel);
    auto record = FriendCellsRecord<game::StrangerCellData>("s1");
    record.cellType = game::StrangerCellType::Search;
    cell->SetData(record);
    Later();
    cell->Request();
    // The label changes while the call is under way or after it, so it is polled. The check after
    // Settle shows that the refusal does not take the mark back.
    ASSERT_TRUE(Until([cell] { return cell->m_RequestLabel->GetText() == "已申请"; }));
    Settle();
    EXPECT_FALSE(cell->m_RequestButton->IsInteractable());
    ASSERT_EQ(CallsOf("sendRequest").size(), 1u);
    EXPECT_TRUE(HintShown("拒绝"));
    // A fresh record (the list read again) clears the mark.
    cell->SetData(record);
    EXPECT_EQ(cell->m_RequestLabel->GetText(), "添加");
}

TEST_F(FriendCellsTest, TheAvatarOpensTheOwnProfileForTheOwnEntry) {
    game::FriendPanel* panel = OpenWindow();
    game::StrangerCell* cell = NewStrangerCell(panel);
    // u1 is the player's own uid, so this entry stands for the player.
    cell->SetData(FriendCellsRecord<game::StrangerCellData>("u1"));
    cell->ShowPlayerDetail();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CommanderPanel>(); }));
    EXPECT_FALSE(game::CommanderPanel::displayedUser.has_value()) << "not another player's profile";
    // The panel has to be closed before the second part, so that the next press opens it anew for
    // the other player.
    game::UIManager::FindPanel<game::CommanderPanel>()->HideSelf();
    Settle();
    cell->SetData(FriendCellsRecord<game::StrangerCellData>("p2"));
    cell->ShowPlayerDetail();
    // Waits for the user and not just for the panel, since the own profile leaves this value
    // empty.
    ASSERT_TRUE(Until([] { return game::CommanderPanel::displayedUser.has_value(); }));
    EXPECT_EQ(game::CommanderPanel::displayedUser->uid, "p2");
}

TEST_F(FriendCellsTest, ChatEntersThePrivateChatAndHidesTheWindow) {
    game::FriendPanel* panel = OpenWindow();
    game::FriendCell* cell = NewFriendCell(panel);
    cell->SetData(FriendCellsRecord<game::FriendCellData>("f1"));
    // Goes through a tap on the button, so its wiring is tested as well as the handler.
    Tap(cell->m_ChatButton->GetGameObject(), "chat");
    Settle();
    EXPECT_EQ(game::ChatPanel::privateChatTarget(), "f1");
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::FriendPanel>());
}

TEST_F(FriendCellsTest, ListsShowTheEmptyDisplayForNoRecords) {
    game::FriendPanel* panel = OpenWindow();
    engine::GameObject* window = panel->GetGameObject()->FindChild("Window");
    game::FriendScrollView* friends = game::MakeFriendScrollView(window, "Friends", {1200, 400});
    game::StrangerScrollView* strangers = game::MakeStrangerScrollView(window, "Strangers", {1200, 400});
    // This list takes a pointer, and null is treated like an empty list instead of being read.
    friends->UpdateDatas(nullptr);
    EXPECT_TRUE(friends->m_EmptyObject->ActiveSelf()) << "a missing list";
    std::vector<game::FriendCellData> one{FriendCellsRecord<game::FriendCellData>("f1")};
    friends->UpdateDatas(&one);
    EXPECT_FALSE(friends->m_EmptyObject->ActiveSelf());
    std::vector<game::FriendCellData> none;
    // Goes back from one record to none, so the empty display must be switched on again and not
    // merely be on from the start.
    friends->UpdateDatas(&none);
    EXPECT_TRUE(friends->m_EmptyObject->ActiveSelf());
    std::vector<game::StrangerCellData> records{FriendCellsRecord<game::StrangerCellData>("s1"), FriendCellsRecord<game::StrangerCellData>("s2")};
    // Writes the cell type into the caller's own records, as the loop below checks, so the vector
    // passed in is changed by the call.
    strangers->UpdateDatas(records, game::StrangerCellType::RequestList);
    EXPECT_FALSE(strangers->m_EmptyObject->ActiveSelf());
    for (const auto& r : records) EXPECT_EQ(r.cellType, game::StrangerCellType::RequestList);
    // A named vector, because the list takes its records by reference and may write to them.
    std::vector<game::StrangerCellData> empty;
    strangers->UpdateDatas(empty, game::StrangerCellType::Search);
    EXPECT_TRUE(strangers->m_EmptyObject->ActiveSelf());
}

}  // namespace
