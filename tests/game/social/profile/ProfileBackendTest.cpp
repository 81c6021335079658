// Two players against the local backend: the player opens the other's profile from the other's chat
// line and reports that line; a packet the backend makes is announced in the chat, listed, and the
// player takes one part of it, the badges counted once on both sides.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/data/DataBridge.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/social/chat/ChatExtraData.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/social/profile/ReportPanel.hpp"
#include "game/social/redpacket/RedPacketPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/social/profile/ProfileWorld.hpp"

namespace {

class ProfileBackendTest : public testsupport::ProfileWorld {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        Player()->userInfo.username = "乙";
        game::AntiAddictionManager::aaData().pi = "pi";
        ServeState(R"({"userInfo":{"username":"乙"},"snowFoxBadge":0})");
        // The other player's name and progress exist only in the backend, so the profile has to
        // fetch them. The name also has to match the one shown in the packet's announcement and
        // detail.
        entry->SetGameData("u2", R"({"userInfo":{"username":"甲","avatar":"Avatar03"},"commanderLevel":"9","topChapter":4,"topLevel":2})");
        game::RegisterChatPanelContent();
        game::RegisterCommanderPanelContent();
        game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
        auto connect = client.ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push?uid=u1&token=" +
                                           game::TcbUtil::gameApp()->AccessToken());
        ASSERT_TRUE(Until([&] { return connect.IsDone(); }));
        // The result is a pair: whether the connection succeeded, and a text that is printed if it
        // did not.
        ASSERT_TRUE(connect.Result().first) << connect.Result().second;
        // The client may finish connecting before the server has counted it. Without this wait, a
        // packet announced early could go out while no client is listed to receive it.
        ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
    }
    void TearDown() override {
        // The push client is one shared instance that outlives the test, so its connection is
        // closed before the base fixture is torn down.
        game::ProtobufWebSocketClient::main().Close();
        ProfileWorld::TearDown();
    }
    // A missing object ends only this helper, not the test that called it.
    static void Tap(engine::GameObject* root, const std::string& path) {
        engine::GameObject* go = root->Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->onClick.Invoke();
    }
};

TEST_F(ProfileBackendTest, TheOthersLineOpensItsProfileToReportAndAnAnnouncedPacketIsTakenOnce) {
    auto* chat = Open<game::ChatPanel>();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(Until([&] { return chat->loaded(); }));
    // Counted before the test makes its own packet, so the later check looks for one more and does
    // not assume an empty list.
    const int listedBefore = game::RedPacketPanel::GetAvailableRedPacketCount();

    game::Proto::ChatMsg line;
    line.user.uid = "u2";
    line.user.username = "甲";
    line.channel = game::Proto::ChatChannel::Local;
    line.msg = "卖号加我";
    // The line is encoded as a frame and handed to the client's receiving side, so it takes the
    // path of a pushed message without another player having to send it.
    auto frame = game::ProtobufWebSocketClient::main().EncodeFrame(line);
    std::vector<std::uint8_t> bytes(frame.begin(), frame.end());
    ASSERT_TRUE(game::ProtobufWebSocketClient::main().ReceiveFrame(bytes));
    Tap(chat->GetGameObject(), "Content/ExpandButton");
    // The row tapped below is found by its path, so the list has to be drawn with the new line
    // before the lookup.
    chat->Redraw();
    ASSERT_NE(chat->ShownItem(0), nullptr);
    Tap(chat->GetGameObject(), "Content/MsgRoot/MsgItemContainer/Row0/AvatarButton");
    // The profile opens only after the backend has answered, and the panel may not exist until
    // then. The condition therefore checks for null, visibility and the right uid together.
    ASSERT_TRUE(Until([] {
        auto* p = game::UIManager::FindPanel<game::CommanderPanel>();
        return p && p->IsShow() && p->uid() == "u2";
    }));
    auto* profile = game::UIManager::FindPanel<game::CommanderPanel>();
    EXPECT_EQ(profile->GetGameObject()->Find("Window/PlayerNameLabel/Label")->GetComponent<engine::Text>()->GetText(), "甲");
    profile->OnReportButtonClick();
    RunFor(0.5);
    auto* report = profile->FindSubPanel<game::ReportPanel>();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->isShow());
    EXPECT_EQ(report->targetUID(), "u2");
    Tap(report->GetGameObject(), "Window/ConfirmButton");
    // The report is sent asynchronously. The stored documents are read only after the panel has
    // closed.
    ASSERT_TRUE(Until([&] { return !report->isShow(); }));
    const boost::json::value reports = boost::json::parse(server.AllDocuments("game", "report"));
    ASSERT_EQ(reports.as_array().size(), 1u);
    EXPECT_EQ(reports.as_array()[0].at("targetUID"), "u2");
    // The text was never entered in the report: it was carried from the tapped chat line through
    // the profile into the report panel.
    EXPECT_EQ(reports.as_array()[0].at("chatMsg"), "卖号加我");
    profile->HideSelf();
    RunFor(0.5);

    // The packet is created directly in the backend, as if from u2, so the player's client can
    // learn of it only from outside. It holds 40 for at most two receivers.
    const std::string id = std::string(boost::json::parse(entry->CreateRedPacket(
        R"({"sender":{"uid":"u2"},"category":0,"type":3,"totalCount":40,"receiverLimit":2})")).at("id").as_string());
    ASSERT_TRUE(Until([&] { return game::RedPacketPanel::GetAvailableRedPacketCount() == listedBefore + 1; }));
    // The new packet must be at the front of the list, because the test later opens the grid's
    // first child.
    EXPECT_EQ(game::RedPacketPanel::redPacketDatas()->front().id, id);
    const game::ChatMsgItem* announcement = chat->service()->items().back();
    EXPECT_EQ(announcement->kind, game::ChatItemKind::System);
    EXPECT_EQ(announcement->msg.user.uid, "u2") << "the packet's sender is the line's";
    // The request named the sender by uid only, so the name in this link has to be filled in from
    // somewhere other than the request.
    EXPECT_EQ(announcement->contentLabel(),
              game::StringExtensions::TranslateFormat("红包公告后勤统筹", game::ChatLinks::SenderLink("甲")));

    chat->OnRedPacketButtonClick();
    RunFor(0.5);
    auto* list = chat->GetGameObject()->Find("Content/SubPanels/RedPacketPanel")->GetComponent<game::RedPacketPanel>();
    engine::GameObject* grid = list->GetGameObject()->Find(game::RedPacketPanel::GRID);
    ASSERT_GT(grid->ChildCount(), 0);
    grid->GetChild(0)->GetComponent<game::RedPacketItem>()->OnClick();
    RunFor(0.5);
    auto* detail = chat->GetGameObject()->Find("Content/SubPanels/RedPacketDetailPanel")->GetComponent<game::RedPacketDetailPanel>();
    EXPECT_EQ(detail->GetGameObject()->Find("Window/UsernameLabel")->GetComponent<engine::Text>()->GetText(),
              game::StringExtensions::TranslateFormat("XX的红包", "甲"));
    Finish(detail->OnReceiveButtonClick());
    RunFor(0.5);
    // Repeats the claim on the same packet. It must complete without adding a second receiver or
    // paying again.
    Finish(detail->OnReceiveButtonClick());
    RunFor(0.5);
    EXPECT_EQ(detail->packet()->receivers.size(), 1u);
    // The player started with 0 and takes 20 of the 40. A second payment, or adding both the reply
    // and a pushed update, would give a higher number here.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 20);
    // The stored record must agree with the value on screen, so the client has not merely added
    // the badges locally.
    EXPECT_EQ(boost::json::parse(entry->StoredGameData("u1")).at("snowFoxBadge"), 20);
    // The daily count also rises by one part only, so the repeated claim must leave it alone.
    EXPECT_EQ(game::GameData::current->flags.dailyRedPacketBadgeCount, 20);
}

}  // namespace
