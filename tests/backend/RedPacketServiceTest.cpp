// "data" "redPacket": the fixture's packet listed, the packets the backend makes announced as System
// chat lines, one part a player within the receiver limit, the day's limits of 200 badges and 10 event
// packets, and refusals that change nothing.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/crypto/Base64.hpp"
#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Packets are made directly on the entry service by Make and taken over the client's call by
// Packet. The clock is fixed by the test, because the limits belong to a day.
class RedPacketServiceTest : public EntryServiceFixture {
protected:
    RedPacketServiceTest() : EntryServiceFixture("redpacket-service") {}
    void SetUp() override {
        Start();
        // Four in the morning UTC is well inside the day, which starts at 00:00 UTC, so the tests
        // do not depend on the real date or run across a change of day.
        SetNow(std::chrono::sys_days{std::chrono::December / 24 / 2026} + std::chrono::hours(4));
        // u1 is the caller and starts with 10 badges and no flags, so both daily counters begin
        // unset. u2 has a name and an avatar and serves as a sender and as a second receiver.
        entry->SetGameData("u1", R"({"userInfo": {"username": "甲"}, "snowFoxBadge": 10})");
        entry->SetGameData("u2", R"({"userInfo": {"username": "乙", "avatar": "Avatar03"}})");
    }
    // The time is captured by value, so the clock stands still until SetNow is called again.
    void SetNow(std::chrono::system_clock::time_point t) {
        entry->SetClock([t] { return t; });
    }
    json::object Packet(const std::string& fields) { return Call("data", R"({"command":"redPacket",)" + fields + "}"); }
    // Adds the braces around the fields, creates the packet and returns the id the backend gave
    // it, which a later receive needs.
    std::string Make(const std::string& fields) {
        return std::string(json::parse(entry->CreateRedPacket("{" + fields + "}")).at("id").as_string());
    }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    json::value Stored() { return json::parse(entry->StoredGameData("u1")); }
    // A missing flags object and a missing key both count as 0, so a check for 0 also passes when
    // the counter was never written.
    std::int64_t Flag(const char* key) {
        const json::value s = Stored();
        const json::value* flags = s.as_object().if_contains("flags");
        const json::value* v = flags ? flags->as_object().if_contains(key) : nullptr;
        return v ? v->to_number<std::int64_t>() : 0;
    }
};

TEST_F(RedPacketServiceTest, TheFixturesPacketIsListed) {
    const json::object reply = Packet(R"("operation":"fetchData")");
    ASSERT_TRUE(Succeeded(reply));
    const json::array& list = reply.at("data").as_array();
    // No packet was made here, so the single entry comes from the fixture data. Tests that list
    // packets have to count it in.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].at("sender").at("username"), "盟友");
    EXPECT_EQ(list[0].at("type"), 3);
    EXPECT_EQ(list[0].at("receiverLimit"), 5);
    EXPECT_TRUE(list[0].at("receivers").as_array().empty());
}

TEST_F(RedPacketServiceTest, AMadePacketIsAnnouncedAsASystemLineCarryingIt) {
    // The sender is given by uid alone, so the name found in the chat line has to be looked up in
    // u2's stored state.
    const std::string id = Make(R"("sender":{"uid":"u2"},"category":0,"type":2,"totalCount":30,"receiverLimit":3,"extraParams":["12"])");
    const json::value docs = json::parse(server->AllDocuments(env, "chat_history"));
    ASSERT_FALSE(docs.as_array().empty());
    // The announcement is the last document in the chat history. Its msgData is Base64 text, which
    // has to be decoded before anything in it can be searched.
    const auto text = docs.as_array().back().at("msgData").as_string();
    const auto frame = engine::crypto::Base64::Decode(std::string_view(text.data(), text.size()));
    ASSERT_TRUE(frame);
    const std::string bytes(frame->begin(), frame->end());
    EXPECT_NE(bytes.find("红包公告时空等级"), std::string::npos);
    // The packet travels as JSON text within a JSON string, so its quotes are preceded by
    // backslashes in the decoded bytes. Searching for the plain form of the id would not match.
    EXPECT_NE(bytes.find("\\\"id\\\":\\\"" + id + "\\\""), std::string::npos);
    EXPECT_NE(bytes.find("乙"), std::string::npos);
    // The packet from the fixture and the one just made.
    EXPECT_EQ(Packet(R"("operation":"fetchData")").at("data").as_array().size(), 2u);
}

TEST_F(RedPacketServiceTest, APlayerTakesOnePartWithinTheLimitAndTheBadgesAreStored) {
    // 30 badges for 2 receivers makes 15 a part. The same 15 must show up in the receiver's entry,
    // in the badges, 10 + 15 = 25, and in the day's counter.
    const std::string id = Make(R"("category":0,"type":3,"totalCount":30,"receiverLimit":2)");
    const json::object first = Packet(R"("operation":"receive","id":")" + id + "\"");
    ASSERT_TRUE(Succeeded(first)) << json::serialize(first);
    const json::array& receivers = first.at("data").at("receivers").as_array();
    ASSERT_EQ(receivers.size(), 1u);
    EXPECT_EQ(receivers[0].at("uid"), "u1");
    EXPECT_EQ(receivers[0].at("username"), "甲");
    EXPECT_EQ(receivers[0].at("count"), 15);
    EXPECT_EQ(Stored().at("snowFoxBadge"), 25);
    EXPECT_EQ(Flag("dailyRedPacketBadgeCount"), 15);

    // The packet still has a free part, so the second attempt fails because u1 is already among
    // the receivers, not because the packet is empty.
    const std::string after = entry->StoredGameData("u1");
    EXPECT_EQ(Msg(Packet(R"("operation":"receive","id":")" + id + "\"")), "已领取过该红包");
    EXPECT_EQ(entry->StoredGameData("u1"), after);
}

TEST_F(RedPacketServiceTest, TheDaysLimitsAreTheBackendsAndASpendingPacketCountsAgainstNone) {
    // With one receiver the part would be all 500 badges. The day's allowance cuts it down to 200,
    // and the counter then stands at its limit.
    const std::string big = Make(R"("category":0,"type":0,"totalCount":500,"receiverLimit":1)");
    const json::object taken = Packet(R"("operation":"receive","id":")" + big + "\"");
    ASSERT_TRUE(Succeeded(taken));
    EXPECT_EQ(taken.at("data").at("receivers").at(0).at("count"), 200);  // the day's allowance is the cap
    // Refused today without being used up, so the same packet can be taken again after the change
    // of day below.
    const std::string more = Make(R"("category":0,"type":0,"totalCount":10,"receiverLimit":1)");
    EXPECT_EQ(Msg(Packet(R"("operation":"receive","id":")" + more + "\"")), "今日领取雪狐徽章已达上限");
    // A category 1 packet is paid out although the badge allowance is spent, and it moves neither
    // the badge counter nor the event counter.
    const std::string spending = Make(R"("category":1,"type":4,"totalCount":10,"receiverLimit":1)");
    ASSERT_TRUE(Succeeded(Packet(R"("operation":"receive","id":")" + spending + "\"")));
    EXPECT_EQ(Flag("dailyRedPacketBadgeCount"), 200);
    EXPECT_EQ(Flag("dailyActivityRedPacketCount"), 0);
    // Category 2 packets have a limit by number. Ten of them succeed while the badge counter is
    // already at 200, so the two limits work independently.
    for (int i = 0; i < 10; ++i) {
        const std::string event = Make(R"("category":2,"type":6,"totalCount":5,"receiverLimit":1)");
        ASSERT_TRUE(Succeeded(Packet(R"("operation":"receive","id":")" + event + "\""))) << i;
    }
    const std::string eleventh = Make(R"("category":2,"type":6,"totalCount":5,"receiverLimit":1)");
    EXPECT_EQ(Msg(Packet(R"("operation":"receive","id":")" + eleventh + "\"")), "今日领取活动红包已达上限");
    // A new day (00:00 UTC, the game's 08:00) gives the allowance again.
    SetNow(std::chrono::sys_days{std::chrono::December / 25 / 2026} + std::chrono::minutes(1));
    ASSERT_TRUE(Succeeded(Packet(R"("operation":"receive","id":")" + more + "\"")));
    // The counter reads 10 and not 210, so the new day started it from zero before the packet was
    // added.
    EXPECT_EQ(Flag("dailyRedPacketBadgeCount"), 10);
}

TEST_F(RedPacketServiceTest, ABadOrUnknownOrEmptiedPacketIsRefusedAndChangesNothing) {
    const std::string one = Make(R"("category":0,"type":3,"totalCount":10,"receiverLimit":1)");
    // Signs u2 in to get a second token, because the packet has to be emptied by someone other
    // than u1.
    const auto other = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                               R"({"ticket":")" + server->IssueTicket(env, "u2") + "\"}");
    const std::string mine = token;
    // The calls are made with the token member, so swapping it makes u2 the caller for one
    // request. It is put back before u1's state is recorded and tested.
    token = std::string(json::parse(other.body).at("data").at("accessToken").as_string());
    ASSERT_TRUE(Succeeded(Packet(R"("operation":"receive","id":")" + one + "\"")));
    token = mine;
    const std::string before = entry->StoredGameData("u1");
    // A missing, a numeric and an empty id are all bad parameters. A well-formed id that belongs
    // to no packet gets a message of its own.
    const struct {
        const char* fields;
        const char* msg;
    } cases[] = {
        {R"("operation":"receive")", "参数错误：id"},
        {R"("operation":"receive","id":5)", "参数错误：id"},
        {R"("operation":"receive","id":"")", "参数错误：id"},
        {R"("operation":"receive","id":"redpacket-999")", "红包不存在"},
    };
    for (const auto& c : cases) EXPECT_EQ(Msg(Packet(c.fields)), c.msg) << c.fields;
    // u1 has taken nothing from this packet, so the reason given is that no part is left. That
    // differs from the message for a player who has already had a part.
    EXPECT_EQ(Msg(Packet(R"("operation":"receive","id":")" + one + "\"")), "红包已被领完");
    EXPECT_NE(Msg(Packet(R"("operation":"grab","id":")" + one + "\"")), "ok");
    EXPECT_EQ(entry->StoredGameData("u1"), before);
    // Bad input from the backend's own side throws instead of answering with a message. The three
    // cases are an unknown category, 1 badge to be shared by 2 receivers, and a sender who has no
    // stored player.
    EXPECT_THROW(entry->CreateRedPacket(R"({"category":5,"type":0,"totalCount":1,"receiverLimit":1})"), std::invalid_argument);
    EXPECT_THROW(entry->CreateRedPacket(R"({"category":0,"type":0,"totalCount":1,"receiverLimit":2})"), std::invalid_argument);
    EXPECT_THROW(entry->CreateRedPacket(R"({"sender":{"uid":"nobody"},"category":0,"type":0,"totalCount":1,"receiverLimit":1})"),
                 std::invalid_argument);
}

}  // namespace
