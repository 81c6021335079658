// The mailbox of the entry service: the player's stored mails listed, viewed, claimed one by one and
// all at once, and deleted once finished; a mail sent by the backend lands at the head of the list.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// rewards is inserted as raw JSON, so it has to be a complete array. As the tests use it, status 0
// is unread, 1 viewed and 2 claimed.
std::string MailEntry(const char* uuid, int status, const char* rewards) {
    return std::string(R"({"uuid":")") + uuid + R"(","title":"t","content":"c","time":"2026-12-28T00:00:00+00:00","status":)" +
           std::to_string(status) + R"(,"rewards":)" + rewards + "}";
}
constexpr const char* MAIL_BADGES_5 = R"([{"rewardType":1,"itemId":0,"rarity":0,"count":5}])";
// Mixes an item with badges and leaves itemId and rarity out of the badge reward, so a claim has
// to cope with the missing members.
constexpr const char* MAIL_TICKETS_2 = R"([{"rewardType":4,"itemId":409002,"rarity":0,"count":2},{"rewardType":1,"count":3}])";

class MailServiceTest : public EntryServiceFixture {
protected:
    MailServiceTest() : EntryServiceFixture("mail-service") {}
    void SetUp() override { Start(); }
    // Replaces the state of u1 with 0 badges and the given mails in their order. The comma is
    // added once the list is longer than its opening bracket, which lets an empty vector give a
    // valid empty array.
    void Player(const std::vector<std::string>& mails) {
        std::string list = "[";
        for (const std::string& m : mails) list += (list.size() > 1 ? "," : "") + m;
        entry->SetGameData("u1", R"({"snowFoxBadge": 0, "mails": )" + list + "]}");
    }
    // more follows the closing quote of the operation and so has to begin with a comma.
    json::object Mail(const std::string& operation, const std::string& more = "") {
        return Call("data", R"({"command":"mail","operation":")" + operation + "\"" + more + "}");
    }
    static std::string Msg(const json::object& reply) { return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string()); }
    // uuid:status of the stored mails, in order.
    std::vector<std::string> Mails() {
        std::vector<std::string> out;
        const json::object state = State();
        for (const json::value& m : state.at("mails").as_array())
            out.push_back(std::string(m.at("uuid").as_string()) + ":" + std::to_string(m.at("status").to_number<int>()));
        return out;
    }
};

TEST_F(MailServiceTest, BadCallsAreRefusedAndChangeNothing) {
    // Having nothing to do is an error too: receiveAll fails if the mails are claimed or have no
    // rewards, and deleteAll fails if one is unread and the other still holds a reward. A reward
    // of type 8 cannot be paid out.
    struct Case {
        std::vector<std::string> mails;
        const char* params;
        const char* msg;
    } cases[] = {
        {{MailEntry("a", 0, MAIL_BADGES_5)}, R"({"command":"mail"})", "参数错误：operation"},
        {{MailEntry("a", 0, MAIL_BADGES_5)}, R"({"command":"mail","operation":"burn"})", "参数错误：operation"},
        {{MailEntry("a", 0, MAIL_BADGES_5)}, R"({"command":"mail","operation":"view"})", "参数错误：uuid"},
        {{MailEntry("a", 0, MAIL_BADGES_5)}, R"({"command":"mail","operation":"view","uuid":5})", "参数错误：uuid"},
        {{MailEntry("a", 0, MAIL_BADGES_5)}, R"({"command":"mail","operation":"receive","uuid":""})", "参数错误：uuid"},
        {{MailEntry("a", 0, MAIL_BADGES_5)}, R"({"command":"mail","operation":"view","uuid":"other"})", "邮件不存在"},
        {{MailEntry("a", 0, "[]")}, R"({"command":"mail","operation":"receive","uuid":"a"})", "该邮件没有可领取的奖励"},
        {{MailEntry("a", 2, MAIL_BADGES_5)}, R"({"command":"mail","operation":"receive","uuid":"a"})", "该邮件没有可领取的奖励"},
        {{MailEntry("a", 2, MAIL_BADGES_5), MailEntry("b", 1, "[]")}, R"({"command":"mail","operation":"receiveAll"})", "无可领取邮件"},
        {{MailEntry("a", 0, "[]"), MailEntry("b", 1, MAIL_BADGES_5)}, R"({"command":"mail","operation":"deleteAll"})", "无可删除邮件"},
        {{MailEntry("a", 0, R"([{"rewardType":8,"itemId":1,"count":1}])")}, R"({"command":"mail","operation":"receiveAll"})",
         "邮件奖励无法发放"},
    };
    for (const Case& c : cases) {
        Player(c.mails);
        // Taken after Player has stored the case's own mails, so the comparison below covers the
        // mails' status, the badges and everything else.
        const std::string before = json::serialize(State());
        EXPECT_EQ(Msg(Call("data", c.params)), c.msg) << c.params;
        EXPECT_EQ(json::serialize(State()), before) << c.params;
    }
}

TEST_F(MailServiceTest, MailsAreViewedClaimedAndDeletedInTheStoredState) {
    // The four mails cover unread with rewards, viewed with rewards, claimed, and unread without
    // rewards. The steps below build on each other's state.
    Player({MailEntry("a", 0, MAIL_TICKETS_2), MailEntry("b", 1, MAIL_BADGES_5), MailEntry("c", 2, MAIL_BADGES_5),
            MailEntry("d", 0, "[]")});
    const json::object all = Mail("fetchAll");
    ASSERT_TRUE(Succeeded(all)) << Msg(all);
    EXPECT_EQ(all.at("data").as_array().size(), 4u);
    EXPECT_EQ(all.at("data").at(0).at("uuid").as_string(), "a");

    ASSERT_EQ(Msg(Mail("view", R"(,"uuid":"a")")), "ok");
    ASSERT_EQ(Msg(Mail("view", R"(,"uuid":"c")")), "ok");  // a claimed mail stays claimed
    // Viewing raises an unread mail to 1 but must not take the claimed c back from 2, which would
    // let its reward be claimed again.
    EXPECT_EQ(Mails(), (std::vector<std::string>{"a:1", "b:1", "c:2", "d:0"}));

    const json::object one = Mail("receive", R"(,"uuid":"a")");
    ASSERT_TRUE(Succeeded(one)) << Msg(one);
    // The reply lists the item alone; the 3 badges of the same mail show up in the stored balance.
    EXPECT_EQ(one.at("data"), json::parse(R"([{"$type":"MaterialData","id":409002,"count":2}])"));
    EXPECT_EQ(State().at("snowFoxBadge").to_number<int>(), 3);

    const json::object rest = Mail("receiveAll");
    ASSERT_TRUE(Succeeded(rest)) << Msg(rest);
    EXPECT_TRUE(rest.at("data").as_array().empty()) << "badges only";
    // a and c are already claimed and d has no rewards, so b's 5 come on top of the 3. Paying a
    // again would give 11.
    EXPECT_EQ(State().at("snowFoxBadge").to_number<int>(), 8) << "only b's 5 are added";
    // Without rewards to claim, d is passed over and keeps its unread status.
    EXPECT_EQ(Mails(), (std::vector<std::string>{"a:2", "b:2", "c:2", "d:0"}));

    ASSERT_EQ(Msg(Mail("deleteAll")), "ok");
    // The three claimed mails go, while d stays because it is still unread.
    EXPECT_EQ(Mails(), (std::vector<std::string>{"d:0"}));
}

TEST_F(MailServiceTest, ASentMailIsStoredFirstWithItsDefaults) {
    Player({MailEntry("old", 1, "[]")});
    // The mail is sent without uuid, status or time, and the returned JSON must show all three
    // filled in.
    const json::object sent = json::parse(entry->SendMail("u1", R"({"title":"补偿","content":"c","rewards":[{"rewardType":0,"count":9}]})")).as_object();
    EXPECT_FALSE(sent.at("uuid").as_string().empty());
    EXPECT_EQ(sent.at("status").to_number<int>(), 0);
    EXPECT_TRUE(sent.at("time").is_string());
    const json::array stored = State().at("mails").as_array();
    ASSERT_EQ(stored.size(), 2u);
    // The returned mail equals the stored one in every member, so the uuid and time in the reply
    // are those the player will see.
    EXPECT_EQ(stored.at(0), sent);
    EXPECT_EQ(stored.at(1).at("uuid").as_string(), "old");
    const std::string before = json::serialize(State());
    // A mail that is not a JSON object is an invalid argument, while one with a reward that cannot
    // be paid raises a runtime error. Both have to throw before anything is stored.
    EXPECT_THROW(entry->SendMail("u1", "[1]"), std::invalid_argument);
    EXPECT_THROW(entry->SendMail("u1", R"({"rewards":[{"rewardType":8,"itemId":1}]})"), std::runtime_error);
    EXPECT_EQ(json::serialize(State()), before);
}

}  // namespace
