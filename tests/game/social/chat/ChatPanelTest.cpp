// The chat strip on screen against the loopback backend: the history of "chat_history", pushes
// drawn on their side, the channel selector's taps and the report document.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/crypto/Base64.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/data/GameData.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/social/profile/ReportPanel.hpp"
#include "game/social/redpacket/RedPacketPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/guide/GuideMask.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::Proto::ChatChannel;
using game::Proto::ChatMsg;
constexpr const char* CHAT_TEST_ENV = "game";  // the screen world's game environment

// Builds a history document in its stored form: the message is encoded as a push frame, and the
// frame goes into msgData as Base64. The local client serves just as an encoder. Base64 has no
// characters that need escaping in JSON, so the text can be joined by hand.
std::string ChatPanelTestDoc(const std::string& uid, const std::string& text) {
    ChatMsg m;
    m.user.uid = uid;
    m.user.username = "n_" + uid;
    m.channel = ChatChannel::Local;
    m.msg = text;
    game::ProtobufWebSocketClient codec;
    auto frame = codec.EncodeFrame(m);
    return R"({"msgData":")" + engine::crypto::Base64::Encode(frame) + R"("})";
}

class ChatPanelTest : public testsupport::ScreenWorldTest {
protected:
    // The current player is "u1", which is what makes a line from that uid the player's own. The
    // history collection is made readable here, and a test that wants the query refused must
    // change the access before it opens the chat.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        auto data = std::make_shared<game::GameData>();
        data->uid = "u1";
        data->userInfo.uid = "u1";
        data->userInfo.username = "Me";
        game::GameData::current = data;
        game::AntiAddictionManager::aaData().pi = "pi";
        game::RegisterChatPanelContent();
        server.SetCollectionAccess("chat_history", backend::CollectionAccess::PublicRead);
    }
    // The current player is static, so it is dropped here to keep it from reaching the next test.
    void TearDown() override {
        game::GameData::current.reset();
        ScreenWorldTest::TearDown();
    }
    game::ChatPanel* OpenChat() {
        auto* chat = Open<game::ChatPanel>();
        EXPECT_NE(chat, nullptr);
        EXPECT_TRUE(Until([&] { return chat->loaded(); }));
        return chat;
    }
    // Returns an empty string both for a missing row and for one that is hidden, itself or through
    // a parent. An expected "" therefore means that nothing is visible on that side.
    static std::string Row(game::ChatPanel* chat, int i, const char* side) {
        engine::GameObject* go =
            chat->GetGameObject()->Find("Content/MsgRoot/MsgItemContainer/Row" + std::to_string(i) + "/" + side);
        if (!go || !go->ActiveInHierarchy()) return {};
        return go->GetComponent<engine::Text>()->GetText();
    }
    // Paths are relative to Content. The click handler is invoked directly, without a pointer
    // event. A failed ASSERT leaves this helper but not the calling test, which goes on with its
    // next line.
    static void Tap(game::ChatPanel* chat, const std::string& path) {
        engine::GameObject* go = chat->GetGameObject()->Find("Content/" + path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->onClick.Invoke();
    }
};

TEST_F(ChatPanelTest, HistoryLoadsTheLastLinesAndRestoresTheRedPacketFlag) {
    // Twelve lines are stored and ten are kept, so h0 and h1 fall away and the list runs from h2
    // to h11, oldest first.
    for (int i = 0; i < 12; ++i) server.AddDocument(CHAT_TEST_ENV, "chat_history", ChatPanelTestDoc("o", "h" + std::to_string(i)));
    auto* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(game::RedPacketPanel::canAddRedPacket);
    const auto& items = chat->service()->items();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items.front()->msg.msg, "h2");
    EXPECT_EQ(items.back()->msg.msg, "h11");
}

TEST_F(ChatPanelTest, HistoryQueryErrorLoadsNothing) {
    server.AddDocument(CHAT_TEST_ENV, "chat_history", ChatPanelTestDoc("o", "hidden"));
    // A document exists, so an empty list can only come from the refused read. The chat still has
    // to reach loaded() and set the red-packet flag, otherwise a failed query would block it.
    server.SetCollectionAccess("chat_history", backend::CollectionAccess::WriteOnly);
    auto* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->service()->items().empty());
    EXPECT_TRUE(game::RedPacketPanel::canAddRedPacket);
}

TEST_F(ChatPanelTest, PushedLinesShowOnTheirSideAndSelectorTapsSwitchChannels) {
    auto* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    Tap(chat, "ExpandButton");
    EXPECT_EQ(chat->service()->expandStatus(), game::ChatExpandStatus::Full);
    // The frames are handed to the shared client as if they had arrived over the socket, so the
    // lines take the path of real pushes. ReceiveFrame gets a byte vector, hence the copies of the
    // encoded frames.
    game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
    ChatMsg own;
    own.user.uid = "u1";
    own.user.username = "Me";
    own.channel = ChatChannel::Local;
    own.msg = "hello";
    auto frame = client.EncodeFrame(own);
    std::vector<std::uint8_t> ownBytes(frame.begin(), frame.end());
    ASSERT_TRUE(client.ReceiveFrame(ownBytes));
    // The copy keeps the Local channel, so the two lines differ in sender and text and land in the
    // same list.
    ChatMsg other = own;
    other.user.uid = "u2";
    other.user.username = "Other";
    other.msg = "hi";
    frame = client.EncodeFrame(other);
    std::vector<std::uint8_t> otherBytes(frame.begin(), frame.end());
    ASSERT_TRUE(client.ReceiveFrame(otherBytes));
    // The labels are read straight from the screen objects, so the rows are redrawn first.
    chat->Redraw();
    EXPECT_EQ(Row(chat, 0, "Right"), "Me：hello");
    EXPECT_EQ(Row(chat, 1, "Left"), "Other：hi");
    // A row uses one side at a time: the partner's line on the left must leave the right side
    // hidden.
    EXPECT_EQ(Row(chat, 1, "Right"), "");

    Tap(chat, "InputRow/ChannelButton");
    EXPECT_TRUE(chat->service()->channelSelector().isShow());
    Tap(chat, "ChannelSelector/SystemEntry");
    EXPECT_EQ(chat->service()->currentChannel(), ChatChannel::System);
    EXPECT_EQ(Row(chat, 0, "Right"), "") << "Local lines are hidden in System";
    // Going back to Local brings the line back, so switching channels filters the lines and does
    // not delete them.
    Tap(chat, "ChannelSelector/LocalEntry");
    EXPECT_EQ(Row(chat, 0, "Right"), "Me：hello");
}

TEST_F(ChatPanelTest, EnterPrivateChatModeOpensThePartner) {
    auto* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    game::Proto::UserInfo partner;
    partner.uid = "u9";
    partner.username = "Nine";
    // The call is static, yet it acts on the open panel: it sets the target, selects the Private
    // channel and expands the chat, with no tap before it.
    game::ChatPanel::EnterPrivateChatMode(partner);
    EXPECT_EQ(game::ChatPanel::privateChatTarget(), "u9");
    EXPECT_EQ(chat->service()->currentChannel(), ChatChannel::Private);
    EXPECT_EQ(chat->service()->expandStatus(), game::ChatExpandStatus::Full);
    engine::GameObject* row = chat->GetGameObject()->Find("Content/ChannelSelector/Partner0/Label");
    ASSERT_NE(row, nullptr);
    // The arrow in front of the name marks the partner who is currently selected.
    EXPECT_EQ(row->GetComponent<engine::Text>()->GetText(), "▶Nine");
}

TEST_F(ChatPanelTest, TheGuideMaskCollapsesTheChatAndACollapseHidesTheChannelSelector) {
    auto* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    Tap(chat, "ExpandButton");
    Tap(chat, "InputRow/ChannelButton");
    ASSERT_TRUE(chat->service()->channelSelector().isShow());
    // Both the service's state and the screen object are checked, here and after the collapse,
    // because the two could drift apart.
    ASSERT_TRUE(chat->GetGameObject()->Find("Content/ChannelSelector")->ActiveSelf());
    // The event is raised with false first. A handler that ignored its argument would collapse the
    // chat here, and the check after `true` alone could not show that.
    game::GuideMask::OnActiveStatusChanged.Invoke(false);
    EXPECT_EQ(chat->service()->expandStatus(), game::ChatExpandStatus::Full) << "only the mask showing collapses";
    game::GuideMask::OnActiveStatusChanged.Invoke(true);
    EXPECT_EQ(chat->service()->expandStatus(), game::ChatExpandStatus::None);
    EXPECT_FALSE(chat->service()->channelSelector().isShow());
    EXPECT_FALSE(chat->GetGameObject()->Find("Content/ChannelSelector")->ActiveSelf());
    // Expanded again, the selector stays closed until the channel button opens it.
    Tap(chat, "ExpandButton");
    EXPECT_FALSE(chat->service()->channelSelector().isShow());
}

TEST(ReportDocumentTest, FieldsAsStored) {
    // The reason is an index into the reason texts: 0, 1 and 2 give the three expected strings. A
    // missing chat line becomes null, and so does extra text that is empty or only spaces, while
    // "spam" is stored as it is.
    struct Row {
        const char* name;
        std::optional<std::string> chatMsg;
        std::string extra;
        int reason;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"from a chat avatar", std::string("you are bad"), "spam", 1,
         R"({"senderUID":"u1","targetUID":"u2","reportReason":"广告","chatMsg":"you are bad","extraInfo":"spam"})"},
        {"from elsewhere, blank text", std::nullopt, "   ", 0,
         R"({"senderUID":"u1","targetUID":"u2","reportReason":"作弊","chatMsg":null,"extraInfo":null})"},
        {"third reason", std::nullopt, "", 2,
         R"({"senderUID":"u1","targetUID":"u2","reportReason":"聊天内容不当","chatMsg":null,"extraInfo":null})"},
    };
    // Both sides are parsed before they are compared, so key order and spacing do not matter.
    for (const Row& r : rows)
        EXPECT_EQ(boost::json::parse(game::ReportPanel::ReportDocument("u1", "u2", r.reason, r.chatMsg, r.extra)),
                  boost::json::parse(r.expected))
            << r.name;
}

class ReportPanelTest : public testsupport::ScreenWorldTest {
protected:
    // The panel is added by hand to a bare UI object, not opened through the UI manager, and is
    // shown at once so that the test can watch it close.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        auto data = std::make_shared<game::GameData>();
        data->uid = "u1";
        game::GameData::current = data;
        host = engine::GameObject::CreateUI("ReportPanel");
        panel = host->AddComponent<game::ReportPanel>();
        panel->Show();
    }
    void TearDown() override {
        game::GameData::current.reset();
        ScreenWorldTest::TearDown();
    }
    // Plain pointers that own nothing; `panel` is a component of `host`.
    engine::GameObject* host = nullptr;
    game::ReportPanel* panel = nullptr;
};

TEST_F(ReportPanelTest, AcceptedWriteHintsAndClosesARefusedOneStaysOpen) {
    server.SetCollectionAccess("report", backend::CollectionAccess::PublicRead);  // the write is refused
    // SetInfo returns the panel, so the reason is chosen right after the target and the quoted
    // line are set.
    panel->SetInfo("Two", "u2", std::string("line"))->selectedReason = 2;
    Finish(panel->OnConfirButtonClick());
    EXPECT_TRUE(panel->isShow());
    EXPECT_FALSE(HintShown("举报成功"));
    EXPECT_EQ(boost::json::parse(server.AllDocuments(CHAT_TEST_ENV, "report")).as_array().size(), 0u);

    server.SetCollectionAccess("report", backend::CollectionAccess::WriteOnly);
    // The second attempt reuses the panel as it is. The stored reason, line and target checked
    // below show that a refusal does not lose what was entered.
    Finish(panel->OnConfirButtonClick());
    EXPECT_TRUE(Until([&] { return !panel->isShow(); }));
    EXPECT_TRUE(HintShown("举报成功"));
    const auto docs = boost::json::parse(server.AllDocuments(CHAT_TEST_ENV, "report")).as_array();
    // Exactly one document means that the refused attempt left nothing behind and the accepted one
    // was written once.
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].at("reportReason").as_string(), "聊天内容不当");
    EXPECT_EQ(docs[0].at("chatMsg").as_string(), "line");
    EXPECT_EQ(docs[0].at("targetUID").as_string(), "u2");
}

}  // namespace
