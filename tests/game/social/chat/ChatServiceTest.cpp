/*
 * Drives a ChatService through an Environment whose callbacks read and write a plain struct, so
 * the clock, the player, the blacklist and the outgoing messages are under the test's control.
 * Outgoing text passes through Send, together with a word check given as a function, and lands in
 * the struct's vector. Incoming lines enter through AddMessage or as encoded history documents,
 * and are read back from the item list, the preview and the channel selector. The callbacks hold
 * the struct's address and read its fields at the time of the call, so the struct is declared
 * before the chat and may be changed between calls.
 */
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crypto/Base64.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/social/chat/ChatService.hpp"

namespace {

using game::ChatService;
using game::Proto::ChatChannel;
using game::Proto::ChatMsg;
using game::Proto::UserInfo;
using Clock = std::chrono::system_clock;

// Name and avatar may be left out, since many tests compare the uid alone.
UserInfo ChatServiceUser(const std::string& uid, const std::string& name = {}, const std::string& avatar = {}) {
    UserInfo u;
    u.uid = uid;
    u.username = name;
    u.avatar = avatar;
    return u;
}

// The world a chat sees, driven by hand.
struct ChatServiceWorld {
    // The defaults let a plain Local message through, so a refusal test has to spoil just the one
    // condition it is about.
    bool identified = true;
    std::string regimentId;
    std::string uid = "me";
    // A fixed instant, so that remaining silence is computed from known numbers and not from the
    // machine's clock.
    Clock::time_point utc = Clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    // The clock's epoch lies before utc, which means that no silence is in force.
    Clock::time_point silent{};
    std::set<std::string> blacklist;
    // Seconds for the speaking rate limit. This is separate from utc, so moving one does not
    // disturb the other.
    double now = 1000;
    std::vector<ChatMsg> sent;
    std::vector<std::string> hints;
    std::string extra;
    int extraCleared = 0;

    // The lambdas capture this, so the struct must outlive the chat built from it and must not be
    // moved or copied in its place.
    ChatService::Environment Env() {
        ChatService::Environment e;
        e.identified = [this] { return identified; };
        // Joined is derived from the id, so setting regimentId alone is enough to put the player
        // in a regiment.
        e.regimentJoined = [this] { return !regimentId.empty(); };
        e.regimentId = [this] { return regimentId; };
        e.uid = [this] { return uid; };
        e.userInfo = [this] { return ChatServiceUser(uid, "Me", "Avatar02"); };
        e.silentTime = [this] { return silent; };
        e.isBlacklisted = [this](const std::string& u) { return blacklist.count(u) > 0; };
        e.now = [this] { return now; };
        e.utcNow = [this] { return utc; };
        e.send = [this](const ChatMsg& m) { sent.push_back(m); };
        e.hint = [this](const std::string& h) { hints.push_back(h); };
        // Returns the key itself, so the texts expected below are translation keys, joined with
        // numbers where a notice has them.
        e.translate = [](std::string_view k) { return std::string(k); };
        // Hands out a copy and leaves the original in place. Clearing is a separate callback,
        // which lets a send that fails keep the data for the next one.
        e.takeExtraData = [this] { return extra; };
        e.clearExtraData = [this] {
            extra.clear();
            ++extraCleared;
        };
        return e;
    }
};

// A word check that passes the text unchanged. An empty optional would mean that the check failed.
std::optional<std::string> ChatServiceEcho(const std::string& s) { return s; }

// For a Private line target is the receiver's uid, for a Regiment line it is the regiment's id.
ChatMsg ChatServiceLine(const std::string& uid, ChatChannel channel, const std::string& text,
                        const std::string& target = {}) {
    ChatMsg m;
    m.user.uid = uid;
    m.user.username = "n_" + uid;
    m.channel = channel;
    m.msg = text;
    m.targetUid = target;
    return m;
}

// The list must not be empty, and the reference points into the last item, so use it before the
// chat changes again.
const std::string& LastNotice(ChatService& chat) { return chat.items().back()->msg.msg; }

// The field numbers of a protobuf body, in order (varint and length-delimited fields only).
std::vector<int> ChatServiceFieldNumbers(std::span<const std::uint8_t> body) {
    std::vector<int> fields;
    std::size_t i = 0;
    // Seven bits per byte, lowest group first, and a set high bit means that another byte follows.
    // The bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    auto varint = [&] {
        std::uint64_t v = 0;
        for (int shift = 0; i < body.size(); shift += 7) {
            const std::uint8_t b = body[i++];
            v |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        return v;
    };
    while (i < body.size()) {
        const std::uint64_t key = varint();
        // The low three bits of a key are the wire type and the rest is the field number: 0x2A is
        // 42, so field 5 with type 2.
        fields.push_back(static_cast<int>(key >> 3));
        // A type 0 value is itself a varint and is read away. Otherwise the varint is a length:
        // reading it moves i past the length bytes first, and the addition then skips the payload,
        // because the right side of a compound assignment is evaluated first.
        if ((key & 7) == 0)
            varint();
        else
            i += varint();
    }
    return fields;
}

// arrange runs after the chat is built, so it can change the world, which the callbacks read live,
// or the chat's own channel.
struct RefusalCase {
    const char* name;
    std::function<void(ChatServiceWorld&, ChatService&)> arrange;
    std::string expected;
};

TEST(ChatServiceTest, RefusalsAddTheirNoticeAndSendNothing) {
    using namespace std::chrono;
    // Units that are zero are left out: 2 days and 5 minutes name neither hours nor seconds. The
    // last time point the clock can hold gives the permanent notice instead of a countdown.
    const std::vector<RefusalCase> cases = {
        {"not identified", [](ChatServiceWorld& w, ChatService&) { w.identified = false; }, "您尚未进行实名认证"},
        {"regiment without one", [](ChatServiceWorld&, ChatService& c) { c.SetCurrentChannel(ChatChannel::Regiment); },
         "您尚未加入战团"},
        {"2 days 5 minutes", [](ChatServiceWorld& w, ChatService&) { w.silent = w.utc + days(2) + minutes(5); },
         "禁言剩余2天5分钟"},
        {"1 hour 30 seconds", [](ChatServiceWorld& w, ChatService&) { w.silent = w.utc + hours(1) + seconds(30); },
         "禁言剩余1小时30秒"},
        {"year 9999", [](ChatServiceWorld& w, ChatService&) { w.silent = Clock::time_point::max(); },
         "您已被系统永久禁言"},
    };
    for (const auto& c : cases) {
        // A new world and chat for each case, so a notice or channel from one case cannot satisfy
        // the next.
        ChatServiceWorld w;
        ChatService chat(w.Env());
        c.arrange(w, chat);
        EXPECT_FALSE(chat.Send("hello", ChatServiceEcho)) << c.name;
        EXPECT_TRUE(w.sent.empty()) << c.name;
        // Must hold before back() is called below, which is undefined on an empty list.
        ASSERT_FALSE(chat.items().empty()) << c.name;
        EXPECT_EQ(chat.items().back()->msg.channel, ChatChannel::System) << c.name;
        EXPECT_EQ(LastNotice(chat), c.expected) << c.name;
    }
}

// The lead text, each number and each unit are separate strings, in order from the largest unit to
// the smallest.
TEST(ChatServiceTest, SilencePiecesNameEachNonZeroUnit) {
    using namespace std::chrono;
    ChatServiceWorld w;
    ChatService chat(w.Env());
    w.silent = w.utc + days(2) + minutes(5);
    EXPECT_EQ(chat.SilencePieces(), (std::vector<std::string>{"禁言剩余", "2", "天", "5", "分钟"}));
    w.silent = w.utc + hours(1) + seconds(30);
    EXPECT_EQ(chat.SilencePieces(), (std::vector<std::string>{"禁言剩余", "1", "小时", "30", "秒"}));
    // A silence that ended one second ago gives no pieces at all, not even the lead text.
    w.silent = w.utc - seconds(1);
    EXPECT_TRUE(chat.SilencePieces().empty());
}

// These refusals go to the hint callback. The second one uses a non-empty text, so its hint can
// come from the channel alone.
TEST(ChatServiceTest, ButtonHintsForSystemChannelAndEmptyInput) {
    ChatServiceWorld w;
    ChatService chat(w.Env());
    EXPECT_FALSE(chat.CheckSendButton(""));
    EXPECT_EQ(w.hints.back(), "要发送的内容不能为空");
    EXPECT_TRUE(chat.CheckSendButton("x"));
    chat.SetCurrentChannel(ChatChannel::System);
    EXPECT_FALSE(chat.CheckSendButton("x"));
    EXPECT_EQ(w.hints.back(), "当前频道无法发言");
}

TEST(ChatServiceTest, BlockedPartnerIsHintedAndNothingSent) {
    ChatServiceWorld w;
    w.blacklist = {"bad"};
    ChatService chat(w.Env());
    // The block shows at Send, and as a hint, where the refusals above add a notice to the list.
    chat.EnterPrivateChatMode(ChatServiceUser("bad", "Bad"));
    EXPECT_FALSE(chat.Send("hi", ChatServiceEcho));
    EXPECT_TRUE(w.sent.empty());
    EXPECT_EQ(w.hints.back(), "已屏蔽该玩家");
}

TEST(ChatServiceTest, SentMessageOmitsTimestampAndRegimentCarriesItsId) {
    ChatServiceWorld w;
    w.regimentId = "reg7";
    ChatService chat(w.Env());
    chat.SetCurrentChannel(ChatChannel::Regiment);
    ASSERT_TRUE(chat.Send("for the regiment", ChatServiceEcho));
    ASSERT_EQ(w.sent.size(), 1u);
    // The sender left the target to the service: on the Regiment channel it is filled with the id
    // from the environment.
    EXPECT_EQ(w.sent[0].targetUid, "reg7");
    EXPECT_EQ(w.sent[0].user.uid, "me");
    EXPECT_EQ(w.sent[0].user.username, "Me");
    game::ProtobufWebSocketClient client;
    auto frame = client.EncodeFrame(w.sent[0]);
    // Two bytes stand ahead of the protobuf body in a frame, so the walk starts behind them.
    const auto fields = ChatServiceFieldNumbers(frame.subspan(2));
    EXPECT_EQ(std::count(fields.begin(), fields.end(), 4), 0) << "timestamp is not on the wire";
    // Finding field 5 also proves that the walk got through the body, so the zero count above does
    // not come from an empty parse.
    EXPECT_EQ(std::count(fields.begin(), fields.end(), 5), 1);
}

TEST(ChatServiceTest, FailedWordCheckSendsNothingAndKeepsCounterAndShares) {
    ChatServiceWorld w;
    w.extra = R"({"characters":[1]})";
    ChatService chat(w.Env());
    // The first send takes the shared data and clears it, so the second goes out without any. That
    // leaves room for the new value set below.
    chat.Send("a", ChatServiceEcho);
    chat.Send("b", ChatServiceEcho);
    w.extra = R"({"characters":[2]})";
    // An empty optional reports a failed check. The message is dropped before the counter moves
    // and before the shared data is cleared.
    EXPECT_FALSE(chat.Send("c", [](const std::string&) { return std::optional<std::string>{}; }));
    EXPECT_EQ(w.sent.size(), 2u);
    EXPECT_EQ(chat.speekCount(), 2);
    EXPECT_EQ(w.extra, R"({"characters":[2]})");
    EXPECT_EQ(chat.items().back()->msg.channel, ChatChannel::System);
    // Had the failed attempt counted, this would be the fourth message of a burst that allows
    // three, and it would be refused. It also carries the data that the failure left in place.
    EXPECT_TRUE(chat.Send("d", ChatServiceEcho));
    EXPECT_EQ(w.sent.back().extraData, R"({"characters":[2]})");
    EXPECT_TRUE(w.extra.empty());
}

// Local sends happen at 1000, 1005 and 1010, and the one at 1015 is refused. At 1029.9 the chat
// still refuses, at 1030 it accepts again.
TEST(ChatServiceTest, BurstOfThreeThenQuietTwentySeconds) {
    ChatServiceWorld w;
    w.regimentId = "r1";
    ChatService chat(w.Env());
    EXPECT_TRUE(chat.Send("1", ChatServiceEcho));
    w.now += 5;
    EXPECT_TRUE(chat.Send("2", ChatServiceEcho));
    w.now += 5;
    // Private and Regiment between: neither counted nor refused.
    chat.SetCurrentChannel(ChatChannel::Regiment);
    EXPECT_TRUE(chat.Send("r", ChatServiceEcho));
    chat.EnterPrivateChatMode(ChatServiceUser("p"));
    EXPECT_TRUE(chat.Send("p", ChatServiceEcho));
    chat.SetCurrentChannel(ChatChannel::Local);
    EXPECT_TRUE(chat.Send("3", ChatServiceEcho));
    // The quiet time runs from the third accepted message. If the refused attempt at 1015
    // restarted it, the send at 1030 would fail.
    const double third = w.now;
    w.now += 5;
    EXPECT_FALSE(chat.Send("4", ChatServiceEcho));
    EXPECT_EQ(LastNotice(chat), "您的发言速度太快啦");
    chat.SetCurrentChannel(ChatChannel::Regiment);
    EXPECT_TRUE(chat.Send("r2", ChatServiceEcho)) << "Regiment is not limited while Local is";
    chat.SetCurrentChannel(ChatChannel::Local);
    w.now = third + 19.9;
    EXPECT_FALSE(chat.Send("5", ChatServiceEcho));
    // The limit is inclusive: exactly twenty seconds are enough.
    w.now = third + 20;
    EXPECT_TRUE(chat.Send("6", ChatServiceEcho));
    // The accepted ones are 1, 2, r, p, 3, r2 and 6.
    EXPECT_EQ(w.sent.size(), 7u);
}

TEST(ChatServiceTest, HistoryWindowTakesTheLastDocuments) {
    struct Row {
        std::int64_t count;
        bool admin;
        std::int64_t skip;
        std::int64_t limit;
    };
    // The pair is documents to skip and documents to read. The limit is 10, or 100 for an admin,
    // and the skip is count minus limit but not below zero: 250 - 10 = 240, 250 - 100 = 150, and 2
    // - 10 becomes 0. The limit stays 10 even when fewer documents exist.
    for (const Row& r : {Row{2, false, 0, 10}, Row{250, false, 240, 10}, Row{250, true, 150, 100}, Row{10, false, 0, 10}}) {
        EXPECT_EQ(ChatService::HistoryWindow(r.count, r.admin), std::make_pair(r.skip, r.limit))
            << r.count << " " << r.admin;
    }
}

// Builds a history document the way the reader expects it, with the whole frame as Base64. That
// alphabet has no quotes or backslashes, so the text needs no JSON escaping.
std::string ChatServiceDoc(const ChatMsg& m) {
    game::ProtobufWebSocketClient client;
    auto frame = client.EncodeFrame(m);
    return R"({"msgData":")" + engine::crypto::Base64::Encode(frame) + R"("})";
}

TEST(ChatServiceTest, HistoryStopsAtABadFrameKeepingEarlierLines) {
    ChatServiceWorld w;
    ChatService chat(w.Env());
    const std::string docs = "[" + ChatServiceDoc(ChatServiceLine("a", ChatChannel::Local, "one")) + "," +
                             ChatServiceDoc(ChatServiceLine("b", ChatChannel::Local, "two")) +
                             R"(,{"msgData":"@@not base64@@"},)" +
                             ChatServiceDoc(ChatServiceLine("c", ChatChannel::Local, "three")) + "]";
    // The third document cannot be decoded. The two before it stay and are counted, while the
    // valid fourth is not reached.
    EXPECT_EQ(chat.AddHistoryDocuments(docs), 2);
    ASSERT_EQ(chat.items().size(), 2u);
    EXPECT_EQ(chat.items()[0]->msg.msg, "one");
    EXPECT_EQ(chat.items()[1]->msg.msg, "two");
}

TEST(ChatServiceTest, OwnLineOnTheRightBlockedNowhere) {
    ChatServiceWorld w;
    w.blacklist = {"bad"};
    ChatService chat(w.Env());
    chat.OnScroll(-500);
    // Compared with a later reading below: the own line must raise it, meaning that the view was
    // sent to the bottom.
    const int bottom = chat.scrolledToBottom();
    chat.AddMessage(ChatServiceLine("me", ChatChannel::Local, "mine"));
    ASSERT_EQ(chat.items().size(), 1u);
    EXPECT_EQ(chat.items()[0]->kind, game::ChatItemKind::Right);
    EXPECT_TRUE(chat.items()[0]->isSelf);
    EXPECT_GT(chat.scrolledToBottom(), bottom);
    // The blocked line must leave both the list and the preview as the own line set them.
    chat.AddMessage(ChatServiceLine("bad", ChatChannel::Local, "spam"));
    EXPECT_EQ(chat.items().size(), 1u);
    EXPECT_EQ(chat.preview().text, "mine") << "a blocked sender reaches no preview";
    // No OnScroll followed the own line, so the last offset the chat was told is still -500, and a
    // line from somebody else offers the button.
    chat.AddMessage(ChatServiceLine("other", ChatChannel::Local, "theirs"));
    EXPECT_EQ(chat.items().back()->kind, game::ChatItemKind::Left);
    EXPECT_TRUE(chat.newMsgButtonShown()) << "scrolled up by more than 100";
}

TEST(ChatServiceTest, TheHundredAndFirstReturnsTheOldestToItsPool) {
    ChatServiceWorld w;
    ChatService chat(w.Env());
    chat.AddMessage(ChatServiceLine("me", ChatChannel::Local, "first"));
    // With the own line in front this makes 100 items: one right and 99 left. The list is full but
    // nothing has been returned yet.
    for (int i = 1; i < 100; ++i) chat.AddMessage(ChatServiceLine("o", ChatChannel::Local, std::to_string(i)));
    EXPECT_EQ(chat.items().size(), 100u);
    EXPECT_EQ(chat.pools().Waiting(game::ChatItemKind::Right), 0);
    chat.AddMessage(ChatServiceLine("o", ChatChannel::Local, "101"));
    EXPECT_EQ(chat.items().size(), 100u);
    EXPECT_EQ(chat.items().front()->msg.msg, "1");
    EXPECT_EQ(chat.pools().Waiting(game::ChatItemKind::Right), 1) << "own item back to the right pool";
    // Each new line is rented before the oldest goes back: the 101st and 102nd make left items, the 103rd
    // takes the one the 102nd returned.
    chat.AddMessage(ChatServiceLine("o", ChatChannel::Local, "102"));
    EXPECT_EQ(chat.pools().Waiting(game::ChatItemKind::Left), 1);
    // 99 left items from the filling, one for the 101st line and one for the 102nd. The 101st line
    // gave back a right item, which a left line could not use.
    EXPECT_EQ(chat.pools().Created(game::ChatItemKind::Left), 101);
    chat.AddMessage(ChatServiceLine("o", ChatChannel::Local, "103"));
    EXPECT_EQ(chat.pools().Created(game::ChatItemKind::Left), 101) << "the returned left item was rented again";
    EXPECT_EQ(chat.pools().Waiting(game::ChatItemKind::Left), 1);
    EXPECT_EQ(chat.items().size(), 100u);
}

TEST(ChatServiceTest, SystemNoticeVisibleInLocalHiddenInRegimentButPreviewed) {
    ChatServiceWorld w;
    ChatService chat(w.Env());
    chat.AddSystemMessage("notice");
    EXPECT_TRUE(chat.items().back()->active);
    chat.SetCurrentChannel(ChatChannel::Regiment);
    chat.AddSystemMessage("notice 2");
    EXPECT_FALSE(chat.items().back()->active);
    // The item is inactive in the Regiment channel, yet the preview takes the notice, because it
    // does not follow the channel's filter.
    EXPECT_EQ(chat.preview().text, "<color=#B94947>notice 2</color>");
    EXPECT_EQ(chat.preview().senderLabel, "");
    EXPECT_EQ(chat.preview().color, 0xFF5653FFu);
}

TEST(ChatServiceTest, UnselectedPartnerStaysHiddenLightsDotsAndIsAdded) {
    ChatServiceWorld w;
    ChatService chat(w.Env());
    // The target is the player's own uid, so the line is accepted, but the chat is still on Local
    // and the item stays inactive. The unknown sender becomes a selector entry.
    chat.AddMessage(ChatServiceLine("pa", ChatChannel::Private, "psst", "me"));
    EXPECT_FALSE(chat.items().back()->active);
    EXPECT_TRUE(chat.channelRedDot());
    auto* target = chat.channelSelector().FindTarget("pa");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->redDot);
    // With the selector open the channel dot stays off.
    chat.OnChannelButtonClick();
    EXPECT_FALSE(chat.channelRedDot());
    chat.AddMessage(ChatServiceLine("pb", ChatChannel::Private, "hey", "me"));
    EXPECT_FALSE(chat.channelRedDot());
    EXPECT_NE(chat.channelSelector().FindTarget("pb"), nullptr);
    // Selecting the partner clears its dot and shows only its lines.
    chat.channelSelector().OnPrivateChatTargetSelected(target);
    EXPECT_FALSE(target->redDot);
    EXPECT_EQ(chat.currentChannel(), ChatChannel::Private);
    int shown = 0;
    // Adds one for each active item. The line from pa counts, the one from pb stays hidden.
    for (auto* item : chat.items()) shown += item->active;
    EXPECT_EQ(shown, 1);
}

// A Private line must name the player's uid and a Regiment line the player's regiment. A dropped
// line leaves no item, no preview and no selector entry.
TEST(ChatServiceTest, LinesNotForThePlayerAreDropped) {
    ChatServiceWorld w;
    w.regimentId = "r1";
    ChatService chat(w.Env());
    chat.AddMessage(ChatServiceLine("x", ChatChannel::Private, "not for me", "y"));
    chat.AddMessage(ChatServiceLine("x", ChatChannel::Regiment, "other regiment", "r2"));
    EXPECT_TRUE(chat.items().empty());
    EXPECT_FALSE(chat.preview().visible);
    EXPECT_EQ(chat.channelSelector().FindTarget("x"), nullptr);
    // Same sender, matching id: the earlier drop depended on the target and not on who wrote.
    chat.AddMessage(ChatServiceLine("x", ChatChannel::Regiment, "ours", "r1"));
    EXPECT_EQ(chat.items().size(), 1u);
}

TEST(ChatServiceTest, FullTwiceRaisesTwice) {
    ChatServiceWorld w;
    ChatService chat(w.Env());
    std::vector<game::ChatExpandStatus> seen;
    auto sub = chat.OnExpandStatusChanged.AddListener([&](game::ChatExpandStatus s) { seen.push_back(s); });
    chat.SetExpandStatus(game::ChatExpandStatus::Full);
    // Setting the status it already has still raises the event, so listeners must cope with
    // repeats.
    chat.SetExpandStatus(game::ChatExpandStatus::Full);
    EXPECT_EQ(seen, (std::vector<game::ChatExpandStatus>{game::ChatExpandStatus::Full, game::ChatExpandStatus::Full}));
    // The recorded list is compared before this call, which changes the status once more, from
    // Full to None.
    chat.AutoExpand();
    EXPECT_EQ(chat.expandStatus(), game::ChatExpandStatus::None);
    EXPECT_EQ(chat.expandRate(), 0.0f);
}

TEST(ChatServiceTest, SelectorEntriesAndLocalToggle) {
    ChatServiceWorld w;
    ChatService chat(w.Env());
    auto& sel = chat.channelSelector();
    ASSERT_EQ(sel.channelItems().size(), 3u);
    EXPECT_EQ(sel.channelItems()[0].channel, ChatChannel::System);
    EXPECT_EQ(sel.channelItems()[1].channel, ChatChannel::Local);
    EXPECT_EQ(sel.channelItems()[2].channel, ChatChannel::Regiment);
    EXPECT_EQ(chat.ChannelName(ChatChannel::Local), "频道Local");
    sel.Show();
    EXPECT_TRUE(sel.channelItems()[1].toggle);
    sel.OnChannelItemSelected(ChatChannel::Regiment);
    EXPECT_EQ(chat.currentChannel(), ChatChannel::Regiment);
    EXPECT_FALSE(sel.channelItems()[1].toggle);
    EXPECT_TRUE(sel.channelItems()[2].toggle);
    sel.Hide();
    // Private is not among the three channel entries, so after the selector is shown again none of
    // them may be marked.
    chat.EnterPrivateChatMode(ChatServiceUser("p"));
    sel.Hide();
    sel.Show();
    for (const auto& item : sel.channelItems()) EXPECT_FALSE(item.toggle);
}

TEST(ChatServiceTest, FourPartnersAtMostOldestDropped) {
    ChatServiceWorld w;
    ChatService chat(w.Env());
    for (const char* p : {"A", "B", "C", "D", "E"}) chat.EnterPrivateChatMode(ChatServiceUser(p, p));
    auto names = [&] {
        std::string s;
        for (auto* t : chat.channelSelector().privateChatTargets()) s += t->userInfo.uid;
        return s;
    };
    // The fifth partner pushes out A, the oldest entry.
    EXPECT_EQ(names(), "BCDE");
    // The selected partner E stays the chat's target.
    chat.AddMessage(ChatServiceLine("A", ChatChannel::Private, "back", "me"));
    EXPECT_EQ(names(), "CDEA");
    EXPECT_EQ(chat.currentPrivateChatTarget()->uid, "E");
    // An entry already listed is reused and selected.
    auto* c = chat.channelSelector().FindTarget("C");
    chat.EnterPrivateChatMode(ChatServiceUser("C", "C"));
    EXPECT_EQ(chat.channelSelector().FindTarget("C"), c);
    EXPECT_TRUE(c->toggle);
    // Reusing an entry does not move it to the end, so the order in which partners are dropped
    // stays the same.
    EXPECT_EQ(names(), "CDEA");
    EXPECT_EQ(chat.currentPrivateChatTarget()->uid, "C");
}

TEST(ChatServiceTest, DroppedSelectedPartnerKeepsTargetAndChannel) {
    ChatServiceWorld w;
    ChatService chat(w.Env());
    chat.EnterPrivateChatMode(ChatServiceUser("A"));
    // With A these make five partners, so the last line pushes A out although A is selected. The
    // chat's own target must survive the loss of the entry.
    for (const char* p : {"B", "C", "D", "E"}) chat.AddMessage(ChatServiceLine(p, ChatChannel::Private, "x", "me"));
    EXPECT_EQ(chat.channelSelector().FindTarget("A"), nullptr);
    EXPECT_EQ(chat.currentChannel(), ChatChannel::Private);
    ASSERT_TRUE(chat.currentPrivateChatTarget());
    EXPECT_EQ(chat.currentPrivateChatTarget()->uid, "A");
}

}  // namespace
