// The chat's message items: the extra data's record, the share links in the input (ids in order, a
// send empties the lists), the moon-cake text, the link clicks (screens only from System messages,
// nothing without extra data, the data errors), the red-packet announcements and the emoji.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/text/RichTextLinks.hpp"
#include "engine/ui/InputField.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/chat/ChatExtraData.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/social/chat/EmojiPanel.hpp"
#include "game/social/redpacket/RedPacketPanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/social/profile/ProfileWorld.hpp"

namespace {

using game::ChatExtraData;
using game::ChatLinks;
using game::ChatMsgItem;
using game::MsgItemBase;
using game::Proto::ChatChannel;
using game::Proto::ChatMsg;
using Action = MsgItemBase::LinkAction;

// The uuid is derived from the id, so 1001 gives "m1001", the value the round-trip test expects.
// No name is set, so tests that need the label ask GetName() for it.
std::shared_ptr<game::CharacterData> ChatItemTestMember(int id, int rarity) {
    auto m = std::make_shared<game::CharacterData>();
    m->id = id;
    m->rarity = rarity;
    m->uuid = "m" + std::to_string(id);
    return m;
}

// Unlike the member, the weapon has a fixed uuid, "w1". Its rarity 3 picks the link colour
// expected in the share test.
std::shared_ptr<game::WeaponData> ChatItemTestWeapon() {
    auto w = std::make_shared<game::WeaponData>();
    w->id = 100001;
    w->uuid = "w1";
    w->name = "测试武器";
    w->rarity = 3;
    return w;
}

// `extra` is stored unchanged, so passing "" makes a message without extra data.
ChatMsg ChatItemTestMsg(ChatChannel channel, const std::string& text, const std::string& extra) {
    ChatMsg m;
    m.user.uid = "u2";
    m.user.username = "乙";
    m.channel = channel;
    m.msg = text;
    m.extraData = extra;
    return m;
}

class ChatMessageItemTest : public testsupport::ProfileWorld {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        Player();
        game::AntiAddictionManager::aaData().pi = "pi";
        game::RegisterChatPanelContent();
    }
    // Waits for loaded() so that a test starts on a chat that has finished loading. GoogleTest's
    // ASSERT macros cannot be used in a function that returns a value, which is why the tests
    // repeat the null check with ASSERT_NE.
    game::ChatPanel* OpenChat() {
        auto* chat = Open<game::ChatPanel>();
        EXPECT_NE(chat, nullptr);
        EXPECT_TRUE(Until([&] { return chat->loaded(); }));
        return chat;
    }
};

TEST_F(ChatMessageItemTest, TheExtraDataReadsBackWhatItWroteAndCountsItsLists) {
    ChatExtraData extra;
    EXPECT_TRUE(extra.isEmpty());
    extra.attributeOverrideData = std::make_shared<game::AttributeOverrideData>();
    extra.attributeOverrideData->combatLabLevel = 4;
    // isEmpty() looks at the shared content. With combatLabLevel 4 set and nothing else, the
    // record still counts as empty.
    EXPECT_TRUE(extra.isEmpty()) << "the attribute context does not count";
    extra.characters.push_back(ChatItemTestMember(1001, 4));
    extra.equipments.push_back(ChatItemTestWeapon());
    extra.data = "uuid-1";
    const auto read = ChatExtraData::Parse(extra.ToJson());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->characters.size(), 1u);
    EXPECT_EQ(read->characters[0]->uuid, "m1001");
    ASSERT_EQ(read->equipments.size(), 1u);
    EXPECT_EQ(read->equipments[0]->uuid, "w1");
    // The list holds pointers to a common equipment type, so the cast proves that the JSON kept
    // the concrete type and rebuilt a WeaponData.
    EXPECT_TRUE(std::dynamic_pointer_cast<game::WeaponData>(read->equipments[0]));
    EXPECT_EQ(read->data, "uuid-1");
    ASSERT_TRUE(read->attributeOverrideData);
    EXPECT_EQ(read->attributeOverrideData->combatLabLevel, 4);
    extra.Clear();
    EXPECT_TRUE(extra.isEmpty());
    EXPECT_TRUE(extra.attributeOverrideData) << "Clear leaves the context";
    // Malformed JSON comes back as an empty optional, not as an exception.
    EXPECT_FALSE(ChatExtraData::Parse("{not json").has_value());
}

TEST_F(ChatMessageItemTest, SharesPutTheirLinksIntoTheInputInOrderAndASendEmptiesTheLists) {
    auto* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    auto a = ChatItemTestMember(1001, 4), b = ChatItemTestMember(1002, 5);
    auto w = ChatItemTestWeapon();
    // The share calls are static and fill pending lists that belong to the panel class. The number
    // in a link is the position in the list of its own kind: the two members get 2_0 and 2_1,
    // while the weapon starts its own list at 1_0.
    game::ChatPanel::ShareCharacter(a);
    game::ChatPanel::ShareCharacter(b);
    game::ChatPanel::ShareEquipment(w);
    const std::string expected = ChatLinks::ItemLink("2_", 0, game::RarityItem::GetRarityColor(4), a->GetName(), true) +
                                 ChatLinks::ItemLink("2_", 1, game::RarityItem::GetRarityColor(5), b->GetName(), true) +
                                 ChatLinks::ItemLink("1_", 0, game::RarityItem::GetRarityColor(3), w->GetName(), true);
    EXPECT_EQ(game::ChatPanel::inputText(), expected);
    // The first 14 characters pin the raw markup, since `expected` is built with the same helper
    // the panel may use and could not show a change in the format.
    EXPECT_EQ(expected.substr(0, 14), "<link=\"2_0\"><#");
    std::vector<std::string> ids;
    for (const auto& link : engine::text::FindLinks(game::ChatPanel::inputText())) ids.push_back(link.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"2_0", "2_1", "1_0"}));
    EXPECT_EQ(chat->service()->expandStatus(), game::ChatExpandStatus::Full) << "a collapsed chat opens for the share";

    // The link numbers index the pending lists, so a send has to empty both. If the two members
    // stayed, sharing b again would give 2_2 instead of 2_0.
    Finish(chat->Send("看看"));
    EXPECT_TRUE(game::ChatPanel::pendingExtraData().characters.empty());
    EXPECT_TRUE(game::ChatPanel::pendingExtraData().equipments.empty());
    game::ChatPanel::ShareCharacter(b);
    EXPECT_NE(game::ChatPanel::inputText().find("<link=\"2_0\">"), std::string::npos) << "the next share starts at 0";
}

TEST_F(ChatMessageItemTest, TheMoonCakeTextCarriesTheClaimLinkInFFA207) {
    // The colour {1, 0, 0, 1} is written as FF0000, without its alpha, and the id 409034 follows
    // the "3_" prefix so that a click can tell which gift is meant.
    const std::string text = ChatLinks::MoonCakeText(409034, engine::Color{1, 0, 0, 1}, "五仁月饼");
    EXPECT_EQ(text, "分享了一个<color=#FF0000>五仁月饼</color>，中秋快乐！\n<link=\"3_409034\"><#FFA207>点击领取</color></link>");
    EXPECT_EQ(ChatLinks::SenderLink("甲"), "<link=\"4_0\"><#FFFFFF><color=#FFFF80>甲</color></color></link>");
}

TEST_F(ChatMessageItemTest, LinkClicksActByPrefixAndScreensOpenOnlyFromSystemMessages) {
    ChatExtraData extra;
    extra.characters.push_back(ChatItemTestMember(1001, 4));
    const std::string json = extra.ToJson();
    // The extra data holds one member and no equipment. So 2_0 would be valid, 2_1 is past the end
    // and 1_0 points into an empty list; the last two are data errors. A non-numeric index, 2_x,
    // still acts as a member link. Prefix 5 opens a screen if the number is known, which 9 is not,
    // and prefix 9 has no action.
    const struct {
        ChatChannel channel;
        const char* link;
        bool withExtra;
        Action action;
    } cases[] = {
        {ChatChannel::System, "5_4", true, Action::Screen},  {ChatChannel::System, "5_9", true, Action::None},
        {ChatChannel::Local, "5_4", true, Action::None},     {ChatChannel::System, "5_4", false, Action::None},
        {ChatChannel::Local, "2_0", false, Action::None},    {ChatChannel::Local, "1_0", true, Action::DataError},
        {ChatChannel::Local, "2_1", true, Action::DataError}, {ChatChannel::Local, "2_x", true, Action::Member},
        {ChatChannel::Local, "9_1", true, Action::None},
    };
    for (const auto& c : cases) {
        ChatMsgItem item;
        item.SetMsg(ChatItemTestMsg(c.channel, "x", c.withExtra ? json : ""));
        EXPECT_EQ(item.OnLinkClick(c.link), c.action) << c.link << " " << static_cast<int>(c.channel);
    }
    // The hints are looked up after some frames have run. They come from the 1_0 and 2_1 cases
    // above.
    RunFor(0.2);
    EXPECT_TRUE(HintShown(game::Tr("装备数据错误")));
    EXPECT_TRUE(HintShown(game::Tr("队员数据错误")));
    EXPECT_EQ(MsgItemBase::ScreenOfLink(4), "MallPanel");
    EXPECT_EQ(MsgItemBase::ScreenOfLink(0), "CharacterPromotionPanel");
    EXPECT_EQ(MsgItemBase::ScreenOfLink(9), "");

    // A reused item whose new message has no extra data has no links.
    ChatMsgItem reused;
    reused.SetMsg(ChatItemTestMsg(ChatChannel::Local, "x", json));
    ASSERT_TRUE(reused.extraData());
    // The new text itself contains a link, so a None result must come from the missing extra data.
    // Keeping the previous message's record would open the wrong member.
    reused.SetMsg(ChatItemTestMsg(ChatChannel::Local, "<link=\"2_0\">y</link>", ""));
    EXPECT_FALSE(reused.extraData());
    EXPECT_EQ(reused.OnLinkClick("2_0"), Action::None);
    EXPECT_EQ(reused.OnPointerClick(0, 10), Action::None);
}

TEST_F(ChatMessageItemTest, ThePointerFindsTheLinkUnderIt) {
    // Tags take no space, so the visible characters are a0, b1, [2, c3, ]4, a space 5 and the
    // sprite 6. At a width of 10, x = 25 falls on character 2, x = 65 on the sprite, and x = 75 is
    // past the end.
    const std::string text = "ab<link=\"2_0\"><#FF0000>[c]</color></link> <sprite=3>";
    EXPECT_EQ(engine::text::LinkAtCharacter(text, 1), std::nullopt);
    EXPECT_EQ(engine::text::LinkAtCharacter(text, 3), "2_0");
    EXPECT_EQ(engine::text::CharacterAt(text, 25, 10), 2u);
    EXPECT_EQ(engine::text::CharacterAt(text, 65, 10), 6u) << "a sprite is one character";
    EXPECT_EQ(engine::text::CharacterAt(text, 75, 10), std::nullopt);
    EXPECT_EQ(engine::text::SpriteIndexes(text), std::vector<std::uint32_t>{3});
}

TEST_F(ChatMessageItemTest, AnnouncementsFormatByTheirPacketsType) {
    game::RedPacketPanel::canAddRedPacket = true;
    // The id joins type and category, so type 3 with category 2 gives "p32". `params` is pasted in
    // as raw JSON and must be a complete array.
    auto packetJson = [](int category, int type, bool sender, const char* params) {
        std::string s = R"({"id":"p)" + std::to_string(type) + std::to_string(category) + R"(","category":)" +
                        std::to_string(category) + R"(,"type":)" + std::to_string(type) +
                        R"(,"totalCount":10,"receiverLimit":2,"receivers":[],"timestamp":1,"extraParams":)" + params;
        if (sender) s += R"(,"sender":{"uid":"u3","username":"丙","avatar":"Avatar02"})";
        return s + "}";
    };
    // The kind is set before SetMsg, and the finished label is read back right after it. `member`
    // adds a character of rarity 6 for the texts that name one.
    auto announce = [&](const std::string& packet, bool member, const char* text) {
        ChatExtraData extra;
        extra.data = packet;
        if (member) extra.characters.push_back(ChatItemTestMember(1001, 6));
        ChatMsgItem item;
        item.kind = game::ChatItemKind::System;
        item.SetMsg(ChatItemTestMsg(ChatChannel::System, text, extra.ToJson()));
        return item.contentLabel();
    };
    const std::string senderLink = ChatLinks::SenderLink("丙");
    EXPECT_EQ(announce(packetJson(2, 3, true, "[]"), false, "红包{0}|"), "红包|") << "an event packet has no sender argument";
    EXPECT_EQ(announce(packetJson(0, 4, true, "[]"), false, "红包{0}|"), "红包" + senderLink + "|");
    EXPECT_EQ(announce(packetJson(1, 5, false, "[]"), false, "红包{0}|"), "红包|") << "no sender, no link";
    EXPECT_EQ(announce(packetJson(0, 2, true, R"(["12"])"), false, "红包{0}|{1}"), "红包" + senderLink + "|12");
    EXPECT_EQ(announce(packetJson(0, 2, true, "[]"), false, "红包{0}|{1}"), "红包{0}|{1}") << "without a parameter the text stays";
    const std::string memberLink = ChatLinks::MemberLink(*ChatItemTestMember(1001, 6), 0, false);
    // With a member in the extra data, {1} becomes the member's link and {2} the rarity, here 6.
    EXPECT_EQ(announce(packetJson(0, 1, true, "[]"), true, "红包{0}|{1}|{2}"), "红包" + senderLink + "|" + memberLink + "|6");
    EXPECT_EQ(announce(packetJson(0, 0, true, "[]"), false, "红包{0}|{1}|{2}"), "红包{0}|{1}|{2}");
    EXPECT_EQ(announce(packetJson(0, 7, true, "[]"), false, "金虎送福红包"), game::Tr("金虎送福红包"));
    // Eight announcements were made, but the two of type 2 and category 0 share the id "p20", so
    // the list holds seven.
    EXPECT_EQ(game::RedPacketPanel::GetAvailableRedPacketCount(), 7) << "each announced packet is listed once";

    ChatMsgItem local;
    local.kind = game::ChatItemKind::System;
    ChatExtraData extra;
    extra.data = packetJson(0, 4, true, "[]");
    // The item kind is still System here, so this shows that the message's channel decides whether
    // the placeholders are filled.
    local.SetMsg(ChatItemTestMsg(ChatChannel::Local, "红包{0}", extra.ToJson()));
    EXPECT_EQ(local.contentLabel(), "红包{0}") << "only a System message is an announcement";
}

TEST_F(ChatMessageItemTest, AnEmojiAppendsItsSpriteTagAndHidesThePicker) {
    auto* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    chat->OnEmojiButtonClick();
    RunFor(0.5);
    auto* emoji = chat->GetGameObject()->Find("Content/SubPanels/EmojiPanel")->GetComponent<game::EmojiPanel>();
    ASSERT_TRUE(emoji->isShow());
    // The picker has one item per glyph of the emoji asset, and the item's position becomes the
    // sprite number: item 12 writes <sprite=12>.
    ASSERT_EQ(emoji->items().size(), game::EmojiPanel::EmojiAsset().glyphTable.size());
    emoji->items()[12]->OnPointerClick();
    RunFor(0.5);
    EXPECT_EQ(game::ChatPanel::inputText(), "<sprite=12>");
    EXPECT_FALSE(emoji->isShow());
}

}  // namespace
