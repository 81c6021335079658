// Red packets in the chat: packets announced while adding is off are dropped, a packet is listed
// once, a fetch sorts untaken first and newest first while announcements go to the head, the
// detail's counts, the day's reset, and "receive" against the local backend (a spending packet
// counts against neither limit; a refusal shows its translated message and changes nothing).
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/json/Json.hpp"
#include "engine/text/Time.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/app/TimeEventProcessor.hpp"
#include "game/data/DataBridge.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/redpacket/RedPacketPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/social/profile/ProfileWorld.hpp"

namespace {

using game::RedPacket;
using game::RedPacketPanel;

// "u1" is the uid Player() gives the held player, so the single receiver is what makes a packet
// count as taken by me. With takenByMe false the receivers stay empty and the packet still counts
// as available.
RedPacket RedPacketTestPacket(const std::string& id, std::int64_t timestamp, bool takenByMe) {
    RedPacket p;
    p.id = id;
    p.timestamp = timestamp;
    p.receiverLimit = 5;
    p.totalCount = 50;
    if (takenByMe) p.receivers.push_back({"u1", "Me", 10});
    return p;
}

// Gives the ids in list order. It dereferences the optional list, so call it once a packet has
// been added or a fetch has succeeded; after a dropped packet or a refused fetch there is no list.
std::vector<std::string> RedPacketTestIds() {
    std::vector<std::string> ids;
    for (const RedPacket& p : *RedPacketPanel::redPacketDatas()) ids.push_back(p.id);
    return ids;
}

class RedPacketPanelTest : public testsupport::ProfileWorld {
protected:
    // The base set-up comes first because it points the resources at the copied tables. Player()
    // then fills GameData::current, which the tests read directly and TearDown() resets.
    void SetUp() override {
        ProfileWorld::SetUp();
        Player();
        game::AntiAddictionManager::aaData().pi = "pi";
        game::RegisterChatPanelContent();
        server.SetCollectionAccess("chat_history", backend::CollectionAccess::PublicRead);
    }
    // Waits for loaded() so that the sub panels can be looked up afterwards. The checks are
    // EXPECT_ because the ASSERT_ macros return without a value and cannot stand in a function
    // that returns a pointer.
    game::ChatPanel* OpenChat() {
        auto* chat = Open<game::ChatPanel>();
        EXPECT_NE(chat, nullptr);
        EXPECT_TRUE(Until([&] { return chat->loaded(); }));
        return chat;
    }
    template <class T>
    static T* Sub(game::ChatPanel* chat, const char* name) {
        // The name must be an existing child of Content/SubPanels, since the result of Find is
        // used directly.
        return chat->GetGameObject()->Find(std::string("Content/SubPanels/") + name)->GetComponent<T>();
    }
    static std::string Text(engine::GameObject* root, const std::string& path) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<engine::Text>()->GetText() : "<none>";
    }
};

TEST_F(RedPacketPanelTest, AnnouncedPacketsAreDroppedWhileAddingIsOffAndListedOnceAtTheHead) {
    // The flag is static and outlives a test, so the tests that announce packets set it
    // themselves.
    RedPacketPanel::canAddRedPacket = false;
    RedPacketPanel::AddRedPacket(RedPacketTestPacket("a", 1, false));
    // Dropping leaves no list at all, which differs from an empty one; the count reads 0 in that
    // state.
    EXPECT_FALSE(RedPacketPanel::redPacketDatas().has_value());
    EXPECT_EQ(RedPacketPanel::GetAvailableRedPacketCount(), 0);

    RedPacketPanel::canAddRedPacket = true;
    RedPacketPanel::AddRedPacket(RedPacketTestPacket("a", 1, false));
    RedPacketPanel::AddRedPacket(RedPacketTestPacket("a", 1, false));
    // "b" is older (0 against 1) and already taken, so either sorting rule would put it behind
    // "a". Finding it first proves plain insertion at the head.
    RedPacketPanel::AddRedPacket(RedPacketTestPacket("b", 0, true));
    EXPECT_EQ(RedPacketTestIds(), (std::vector<std::string>{"b", "a"})) << "the head, without sorting";
    // The player's own record keeps the ids in order of arrival, the reverse of the list here, and
    // the repeated "a" is not recorded twice.
    EXPECT_EQ(game::GameData::current->redPackets, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(RedPacketPanel::GetAvailableRedPacketCount(), 1);
}

TEST_F(RedPacketPanelTest, AFetchListsTheUntakenFirstEachGroupNewestFirst) {
    // Served oldest first with taken and untaken mixed. The untaken have timestamps 4 and 2, the
    // taken 3 and 1, so the expected order is 4, 2, 3, 1.
    std::vector<RedPacket> served = {RedPacketTestPacket("old-taken", 1, true), RedPacketTestPacket("old", 2, false),
                                     RedPacketTestPacket("new-taken", 3, true), RedPacketTestPacket("new", 4, false)};
    // The handler holds `served` by reference, so the vector must live until the fetch has
    // finished. It is written with the game's own JSON settings, the form the client reads.
    Answer("data", "redPacket", [&](const backend::CallContext& c) {
        EXPECT_EQ(boost::json::parse(c.params).at("operation"), "fetchData");
        return Ok(engine::json::ToJson(served, game::JsonDefaults::Settings()));
    });
    Finish(RedPacketPanel::FetchRedPacketDatasAsync());
    EXPECT_EQ(RedPacketTestIds(), (std::vector<std::string>{"new", "old", "new-taken", "old-taken"}));
    // The player's ids follow the served order; sorting touches the displayed list alone.
    EXPECT_EQ(game::GameData::current->redPackets,
              (std::vector<std::string>{"old-taken", "old", "new-taken", "new"}));
    RedPacketPanel::canAddRedPacket = true;
    RedPacketPanel::AddRedPacket(RedPacketTestPacket("chat", 0, true));
    EXPECT_EQ(RedPacketTestIds().front(), "chat");
    // Duplicates are judged by id: the new timestamp 9 does not make "old" another packet, so the
    // size stays at 4 fetched + 1 announced.
    RedPacketPanel::AddRedPacket(RedPacketTestPacket("old", 9, false));
    EXPECT_EQ(RedPacketTestIds().size(), 5u) << "a fetched packet is not added again";

    // A refused fetch discards the five packets listed before instead of keeping them.
    Answer("data", "redPacket", [](const backend::CallContext&) { return Refused("x"); });
    Finish(RedPacketPanel::FetchRedPacketDatasAsync());
    EXPECT_FALSE(RedPacketPanel::redPacketDatas().has_value());
    EXPECT_EQ(RedPacketPanel::GetAvailableRedPacketCount(), 0);
}

TEST_F(RedPacketPanelTest, TheDetailsCountsAndTheAllowanceAfterTheDailyReset) {
    RedPacket none = RedPacketTestPacket("n", 1, false);
    EXPECT_EQ(game::RedPacketDetailPanel::ReceivedCountText(none), game::Tr("已领取") + "：0/5");
    // A packet without a sender: an empty name and the default avatar.
    EXPECT_EQ(game::RedPacketDetailPanel::NameText(none), game::StringExtensions::TranslateFormat("XX的红包", std::string()));
    // A missing sender must not be shown under the system's name.
    EXPECT_EQ(game::RedPacketDetailPanel::NameText(none).find(game::Tr("系统")), std::string::npos);
    EXPECT_EQ(game::RedPacketDetailPanel::AvatarOf(none), "Avatar01");
    // The category alone changes the avatar here, as the packet still has no sender.
    none.category = game::RedPacketCategory::活动;
    EXPECT_EQ(game::RedPacketDetailPanel::AvatarOf(none), "Avatar05");

    game::GameData::current->flags.dailyRedPacketBadgeCount = 150;
    EXPECT_EQ(RedPacketPanel::LimitText(), "今日雪狐徽章上限：150/200");
    // The reset is called directly with a fixed date, so the result does not depend on the clock.
    // It clears the 150 taken and leaves the limit of 200.
    game::TimeEventProcessor::ResetDaily(*game::GameData::current, engine::text::DateTime::FromDate(2026, 12, 24, 8, 0, 0));
    EXPECT_EQ(RedPacketPanel::LimitText(), "今日雪狐徽章上限：0/200");
}

TEST_F(RedPacketPanelTest, TakingAPartOfASpendingPacketCountsAgainstNeitherLimitAndARefusalChangesNothing) {
    // Must come before CreateRedPacket, because it creates `entry`. The stored badges start at 0,
    // so any later balance comes from this packet.
    ServeState(R"({"userInfo":{"username":"Me"},"snowFoxBadge":0})");
    // 30 badges for 3 receivers, of which the one receiver here gets 10. The id is kept because
    // the fixture's packet is in the list as well.
    const std::string id = std::string(boost::json::parse(entry->CreateRedPacket(
        R"({"category":1,"type":4,"totalCount":30,"receiverLimit":3})")).at("id").as_string());
    auto* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(RedPacketPanel::GetAvailableRedPacketCount(), 2) << "the fixture's packet and the one made here";
    auto* list = Sub<RedPacketPanel>(chat, "RedPacketPanel");
    chat->OnRedPacketButtonClick();
    RunFor(0.5);
    ASSERT_TRUE(list->isShow());
    engine::GameObject* grid = list->GetGameObject()->Find(RedPacketPanel::GRID);
    ASSERT_EQ(grid->ChildCount(), 2);
    game::RedPacketItem* cell = nullptr;
    // The cell is found by id, so the test does not rely on the order of the two packets.
    for (int i = 0; i < grid->ChildCount(); ++i)
        if (grid->GetChild(i)->GetComponent<game::RedPacketItem>()->id() == id) cell = grid->GetChild(i)->GetComponent<game::RedPacketItem>();
    ASSERT_NE(cell, nullptr);
    cell->OnClick();
    RunFor(0.5);
    auto* detail = Sub<game::RedPacketDetailPanel>(chat, "RedPacketDetailPanel");
    ASSERT_TRUE(detail->isShow());
    EXPECT_EQ(Text(detail->GetGameObject(), "Window/ReceivedCountLabel"), game::Tr("已领取") + "：0/3");
    EXPECT_EQ(detail->GetGameObject()->Find(game::RedPacketDetailPanel::RECEIVERS)->ChildCount(), 0);

    Finish(detail->OnReceiveButtonClick());
    RunFor(0.5);
    ASSERT_TRUE(detail->packet()->isReceived());
    // Both daily counters stay at 0 although 10 badges were received.
    EXPECT_EQ(game::GameData::current->flags.dailyRedPacketBadgeCount, 0);
    EXPECT_EQ(game::GameData::current->flags.dailyActivityRedPacketCount, 0);
    // The client's balance and the stored one must agree on 10; a reward added a second time on
    // the client would show as 20.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 10) << "the badges counted once";
    EXPECT_EQ(boost::json::parse(entry->StoredGameData("u1")).at("snowFoxBadge"), 10);
    EXPECT_EQ(Text(detail->GetGameObject(), "Window/ReceivedCountLabel"), game::Tr("已领取") + "：1/3");
    EXPECT_FALSE(detail->GetGameObject()->Find("Window/ReceiveButton")->ActiveSelf());
    EXPECT_EQ(RedPacketPanel::GetAvailableRedPacketCount(), 1);

    const auto before = detail->packet()->receivers.size();
    RunFor(0.5);  // past the repeat guard
    // The second try is refused as already received: the hint appears, while receivers and badges
    // keep their values.
    Finish(detail->OnReceiveButtonClick());
    RunFor(0.2);
    EXPECT_TRUE(HintShown(game::Tr("已领取过该红包")));
    EXPECT_EQ(detail->packet()->receivers.size(), before);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 10);
}

}  // namespace
