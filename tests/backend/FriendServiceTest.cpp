// "data" "friend": the twelve operations over two players' stored states, the checks that refuse a
// bad parameter without a change, the day's renewal of the point lists and the point's grant.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
using FriendIds = std::vector<std::string>;

// Plays the friend operations as u1 against three other stored players and checks the lists on
// both sides of a relation. SetUp fixes the clock and seeds u1 to u4, so each test starts from the
// same friendships, requests and points. Calls go through Friend, whose replies Msg reduces to one
// word or the refusal text, while List reads the stored record of either player directly. Within a
// test the calls build on one another, so their order matters.
class FriendServiceTest : public EntryServiceFixture {
protected:
    FriendServiceTest() : EntryServiceFixture("friend-service") {}
    void SetUp() override {
        Start();
        // The stored friendPointDay 20811 is the number of days from 1970-01-01 to 2026-12-24.
        // Clock and records must agree on it: with another day the seeded point lists would count
        // as old and be renewed before a test could use them.
        SetNow(std::chrono::sys_days{std::chrono::December / 24 / 2026} + std::chrono::hours(4));
        // The four records cover the relations the tests need: u2 is a friend whose point waits
        // for u1, u3 has asked u1 for friendship, and u4 has blacklisted u1. The level of u2 is
        // stored as the string "7".
        entry->SetGameData("u1", R"({"userInfo": {"username": "甲"}, "friendData": {"friendIds": ["u2"], "requestIds": ["u3"],
            "FPToReceiveIds": ["u2"]}, "friendPointDay": 20811})");
        entry->SetGameData("u2", R"({"userInfo": {"username": "乙"}, "commanderLevel": "7", "friendData": {"friendIds": ["u1"],
            "FPSentIds": ["u1"]}, "friendPointDay": 20811})");
        entry->SetGameData("u3", R"({"userInfo": {"username": "丙"}, "friendData": {}})");
        entry->SetGameData("u4", R"({"userInfo": {"username": "丁"}, "friendData": {"blacklistIds": ["u1"]}})");
    }
    void SetNow(std::chrono::system_clock::time_point t) {
        // The time is captured by value, so the service's clock stands still until the next
        // SetNow.
        entry->SetClock([t] { return t; });
    }
    // Takes raw JSON members and puts them after the command and a comma, so at least one member
    // is needed. Being raw text, it can also carry wrong types such as a string where a list
    // belongs.
    json::object Friend(const std::string& fields) { return Call("data", R"({"command":"friend",)" + fields + "}"); }
    // Code 1 counts as success and hides the message that came with it. Tests that care about the
    // wording of such a reply read msg themselves.
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Reads the stored text instead of asking the service, which lets a test look at a player
    // other than the caller. A missing key gives an empty list, but a record without friendData
    // throws.
    FriendIds List(const std::string& uid, const char* key) {
        const json::value state = json::parse(entry->StoredGameData(uid));
        FriendIds ids;
        if (const json::value* list = state.at("friendData").as_object().if_contains(key))
            for (const json::value& v : list->as_array()) ids.emplace_back(v.as_string());
        return ids;
    }
};

TEST_F(FriendServiceTest, ABadParameterIsRefusedAndChangesNothing) {
    const std::string before1 = entry->StoredGameData("u1");
    const std::string before2 = entry->StoredGameData("u2");
    // Lists that mix a good id with a bad one show that a call is refused as a whole: u3 has a
    // pending request and u4 has none, so refuseRequest for both fails and the request of u3 stays
    // in u1's record.
    const struct {
        const char* fields;
        const char* msg;
    } cases[] = {
        {R"("operation":"sendRequest","playerIds":"u3")", "参数错误：playerIds"},
        {R"("operation":"sendRequest","playerIds":["u3",5])", "参数错误：playerIds"},
        {R"("operation":"sendRequest","playerIds":[])", "参数错误：playerIds"},
        {R"("operation":"sendRequest","playerIds":["nobody"])", "玩家不存在"},
        {R"("operation":"sendRequest","playerIds":["u1"])", "不能对自己操作"},
        {R"("operation":"sendRequest","playerIds":["u3","u2"])", "好友已添加"},
        {R"("operation":"sendRequest","playerIds":["u4"])", "无法向该玩家发送好友请求"},
        {R"("operation":"acceptRequest","playerId":"u4")", "好友请求不在申请列表中"},
        {R"("operation":"acceptRequest","playerId":["u3"])", "参数错误：playerId"},
        {R"("operation":"refuseRequest","playerIds":["u3","u4"])", "好友请求不在申请列表中"},
        {R"("operation":"deleteFriend","playerId":"u3")", "该玩家不是你的好友"},
        {R"("operation":"deleteFriend","playerId":"u1")", "不能对自己操作"},
        {R"("operation":"addBlacklist","playerId":"ghost")", "玩家不存在"},
        {R"("operation":"removeBlacklist","playerIds":["u3"])", "该玩家不在黑名单中"},
        {R"("operation":"sendFP","friendIds":["u3"])", "该玩家不是你的好友"},
        {R"("operation":"receiveFP","friendIds":["u3"])", "没有可领取的友情点"},
        {R"("operation":"receiveFP","friendIds":{})", "参数错误：friendIds"},
        {R"("operation":"searchPlayer","searchKey":"")", "参数错误：searchKey"},
        {R"("operation":"fetchPlayerList","playerIds":null)", "参数错误：playerIds"},
        {R"("operation":"befriendAll")", "参数错误：operation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Msg(Friend(c.fields)), c.msg);
    }
    EXPECT_EQ(entry->StoredGameData("u1"), before1);
    EXPECT_EQ(entry->StoredGameData("u2"), before2);
}

TEST_F(FriendServiceTest, RequestsAndAnswersChangeBothRecords) {
    // u3 already has a request waiting with u1, so this one crosses it. Sending does not make the
    // two friends by itself; that takes the acceptRequest below.
    ASSERT_EQ(Msg(Friend(R"("operation":"sendRequest","playerIds":["u3"])")), "ok");
    const json::object again = Friend(R"("operation":"sendRequest","playerIds":["u3"])");
    EXPECT_EQ(std::string(again.at("msg").as_string()), "好友请求已发送");
    EXPECT_EQ(List("u3", "requestIds"), FriendIds{"u1"}) << "a repeated request stays one";

    ASSERT_EQ(Msg(Friend(R"("operation":"acceptRequest","playerId":"u3")")), "ok");
    // The new friend is appended behind u2, and the comparison is sensitive to that order.
    EXPECT_EQ(List("u1", "friendIds"), (FriendIds{"u2", "u3"}));
    EXPECT_TRUE(List("u1", "requestIds").empty());
    EXPECT_EQ(List("u3", "friendIds"), FriendIds{"u1"});
    EXPECT_TRUE(List("u3", "requestIds").empty()) << "the crossed request went with it";

    ASSERT_EQ(Msg(Friend(R"("operation":"deleteFriend","playerId":"u2")")), "ok");
    EXPECT_EQ(List("u1", "friendIds"), FriendIds{"u3"});
    // The point from u2 was still uncollected; ending the friendship drops it together with the
    // friend entry on both sides.
    EXPECT_TRUE(List("u1", "FPToReceiveIds").empty());
    EXPECT_TRUE(List("u2", "friendIds").empty());

    // u3 is a friend at this moment, so blacklisting also has to end the friendship in both
    // records.
    const json::object blocked = Friend(R"("operation":"addBlacklist","playerId":"u3")");
    EXPECT_EQ(std::string(blocked.at("msg").as_string()), "已加入黑名单");
    EXPECT_EQ(List("u1", "blacklistIds"), FriendIds{"u3"});
    EXPECT_TRUE(List("u1", "friendIds").empty());
    EXPECT_TRUE(List("u3", "friendIds").empty());
    ASSERT_EQ(Msg(Friend(R"("operation":"removeBlacklist","playerIds":["u3"])")), "ok");
    EXPECT_TRUE(List("u1", "blacklistIds").empty());
}

TEST_F(FriendServiceTest, PointsGoToTheFriendAndGrantTheItemOnReceipt) {
    ASSERT_EQ(Msg(Friend(R"("operation":"sendFP","friendIds":["u2"])")), "ok");
    EXPECT_EQ(List("u1", "FPSentIds"), FriendIds{"u2"});
    EXPECT_EQ(List("u2", "FPToReceiveIds"), FriendIds{"u1"});
    EXPECT_EQ(Msg(Friend(R"("operation":"sendFP","friendIds":["u2"])")), "已赠送过友情点请勿重复赠送");

    // This collects the point seeded in SetUp, not the one just sent, which waits with u2.
    // Receiving moves u2 from FPToReceiveIds to FPReceivedIds.
    const json::object reply = Friend(R"("operation":"receiveFP","friendIds":["u2"])");
    ASSERT_EQ(Msg(reply), "ok");
    const json::object& reward = reply.at("data").at("rewards").at(0).as_object();
    EXPECT_EQ(reward.at("itemId").as_int64(), 409038);
    EXPECT_EQ(reward.at("count").as_int64(), 1);
    EXPECT_EQ(List("u1", "FPReceivedIds"), FriendIds{"u2"});
    EXPECT_TRUE(List("u1", "FPToReceiveIds").empty());
    EXPECT_NE(entry->StoredGameData("u1").find("409038"), std::string::npos);

    // The next day the point lists start afresh.
    SetNow(std::chrono::sys_days{std::chrono::December / 25 / 2026} + std::chrono::hours(4));
    // The same friend was refused a second point a day earlier. Success here, with u2 listed once
    // and FPReceivedIds empty, shows that the renewal clears the received list too, although this
    // call only sends.
    ASSERT_EQ(Msg(Friend(R"("operation":"sendFP","friendIds":["u2"])")), "ok");
    EXPECT_EQ(List("u1", "FPSentIds"), FriendIds{"u2"});
    EXPECT_TRUE(List("u1", "FPReceivedIds").empty());
}

TEST_F(FriendServiceTest, ListsSearchAndRecommendationsShowKnownPlayersOnly) {
    // Unknown ids and the caller's own are left out silently here, whereas sendRequest refuses the
    // call for them. Of three ids only u2 remains.
    const json::object list = Friend(R"("operation":"fetchPlayerList","playerIds":["u2","nobody","u1"])");
    ASSERT_EQ(Msg(list), "ok");
    ASSERT_EQ(list.at("data").as_array().size(), 1u);
    const json::object& cell = list.at("data").at(0).as_object();
    EXPECT_EQ(cell.at("userInfo").at("username").as_string(), "乙");
    // The stored string "7" comes back as a number.
    EXPECT_EQ(cell.at("commanderLevel").as_int64(), 7);
    // An empty list is a valid question with an empty answer, unlike null or the empty list given
    // to sendRequest.
    EXPECT_EQ(Friend(R"("operation":"fetchPlayerList","playerIds":[])").at("data").as_array().size(), 0u);

    const json::object found = Friend(R"("operation":"searchPlayer","searchKey":"丙")");
    ASSERT_EQ(found.at("data").as_array().size(), 1u);
    EXPECT_EQ(found.at("data").at(0).at("userInfo").at("uid").as_string(), "u3");
    // The key matches a uid as well as a username, and u4 is found even though it has blacklisted
    // u1.
    EXPECT_EQ(Friend(R"("operation":"searchPlayer","searchKey":"u4")").at("data").as_array().size(), 1u);
    EXPECT_EQ(Friend(R"("operation":"searchPlayer","searchKey":"甲")").at("data").as_array().size(), 0u) << "not oneself";

    const json::object recommended = Friend(R"("operation":"fetchRecommendation")");
    ASSERT_EQ(Msg(recommended), "ok");
    // The loop checks only who must not appear, so it also holds for an empty recommendation.
    for (const json::value& v : recommended.at("data").as_array()) {
        const std::string uid(v.at("userInfo").at("uid").as_string());
        EXPECT_NE(uid, "u1");
        EXPECT_NE(uid, "u2") << "a friend is not recommended";
    }
}

}  // namespace
