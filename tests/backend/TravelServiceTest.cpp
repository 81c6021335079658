// "activity" "ta04" (startChallenge, finishChallenge, fetchFriendList, support) and "ta03" "fetchMapId"
// of the travel platforms, called as the clients call them.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// 12:00 on the fifth day of the event (UTC+8): TA04 level 2, TA03 map 2.
constexpr const char* TRAVEL_START = "2026-12-20T00:00:00+08:00";
// Both ends carry +08:00, so the event starts eight hours before midnight UTC of its first day.
// The map test below counts its hours from that UTC midnight.
constexpr const char* TRAVEL_END = "2027-01-10T23:59:59+08:00";

// Ta04 sends requests as player u1, and Stored reads the saved record of any player, which matters
// because support changes the friend's record and not just the caller's reply.
class TravelServiceTest : public EntryServiceFixture {
protected:
    TravelServiceTest() : EntryServiceFixture("travel-service") {}
    void SetUp() override {
        Start();
        // 04:00 UTC is 12:00 at UTC+8, well away from the change of day.
        SetNow(std::chrono::sys_days{std::chrono::December / 24 / 2026} + std::chrono::hours(4));
        entry->SetActivityDuration("ta04", TRAVEL_START, TRAVEL_END);
        entry->SetActivityDuration("ta03", TRAVEL_START, TRAVEL_END);
        // The friend list covers the special cases: u2 has a record, u3 has none and u1 is the
        // caller itself. u4 below has a record but is not in the list. Levels 0 and 1 are already
        // cleared, so level 2 is still to be won.
        entry->SetGameData("u1", R"({"userInfo": {"uid": "u1", "username": "甲"}, "friendData": {"friendIds": ["u2", "u3", "u1"]},
            "TA04Data": {"clearedBattleLevels": [0, 1]}})");
        entry->SetGameData("u2", R"({"userInfo": {"uid": "u2", "username": "乙", "avatar": "Avatar03"}, "commanderLevel": 7,
            "onlineStatus": true, "friendData": {"friendIds": ["u1"]}, "TA04Data": {"receivedSupportIds": ["x"]}})");
        entry->SetGameData("u4", R"({"userInfo": {"uid": "u4", "username": "丁"}})");
    }
    // The clock stands still at t until the next call. The lambda holds its own copy of t because
    // it is used after this method has returned.
    void SetNow(std::chrono::system_clock::time_point t) {
        entry->SetClock([t] { return t; });
    }
    json::object Ta04(const std::string& fields) { return Call("activity", R"({"command":"ta04",)" + fields + "}"); }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    json::object Stored(const std::string& uid) { return json::parse(entry->StoredGameData(uid)).as_object(); }
    // The battle has six slots, and null marks an empty one. The second enemy has just an id, so
    // level and rarity may be left out; a bad case below shows that the id may not.
    static constexpr const char* SLOTS = R"([{"id": 2001, "level": 200, "rarity": 15}, null, null, {"id": 2002}, null, null])";
};

TEST_F(TravelServiceTest, TodaysLevelIsStartedThenPaidOnceAndRecorded) {
    ASSERT_EQ(Msg(Ta04(std::string(R"("operation":"startChallenge","level":2,"battleEnemies":)") + SLOTS)), "ok");
    // The constant is parsed and written out again because its spaces would otherwise make equal
    // values differ as text.
    EXPECT_EQ(json::serialize(Stored("u1").at("TA04Data").at("battleEnemies")), json::serialize(json::parse(SLOTS)));
    const json::object paid = Ta04(R"("operation":"finishChallenge","level":2)");
    ASSERT_EQ(Msg(paid), "ok");
    EXPECT_EQ(paid.at("data").at("rewards").at(0).at("itemId").as_int64(), 409039);
    EXPECT_EQ(paid.at("data").at("rewards").at(0).at("count").as_int64(), 200);
    // The level is added to the list once. From then on both a second finish and a new start are
    // refused, so the reward cannot be earned twice.
    EXPECT_EQ(json::serialize(Stored("u1").at("TA04Data").at("clearedBattleLevels")), "[0,1,2]");
    EXPECT_EQ(Msg(Ta04(R"("operation":"finishChallenge","level":2)")), "已通关，请勿重复挑战");
    EXPECT_EQ(Msg(Ta04(std::string(R"("operation":"startChallenge","level":2,"battleEnemies":)") + SLOTS)),
              "已通关，请勿重复挑战");
}

// Level 1 is valid and already cleared but not today's, and the answer is that it is not open, so
// the day is checked before the cleared list. Level 7 is out of range altogether. Finishing level
// 2 fails because this test has no successful start. The same refusal covers u4, who is no friend,
// u3, who has no record, and u1, the caller.
TEST_F(TravelServiceTest, BadTravelParametersAreRefusedAndChangeNothing) {
    const std::string before = entry->StoredGameData("u1");
    const struct {
        std::string fields;
        const char* msg;
    } cases[] = {
        {std::string(R"("operation":"startChallenge","level":1,"battleEnemies":)") + SLOTS, "关卡未开放"},
        {std::string(R"("operation":"startChallenge","level":7,"battleEnemies":)") + SLOTS, "参数错误：level"},
        {std::string(R"("operation":"startChallenge","level":"2","battleEnemies":)") + SLOTS, "参数错误：level"},
        {R"("operation":"startChallenge","level":2)", "参数错误：battleEnemies"},
        {R"("operation":"startChallenge","level":2,"battleEnemies":[null,null,null,null,null])", "参数错误：battleEnemies"},
        {R"("operation":"startChallenge","level":2,"battleEnemies":[1,null,null,null,null,null])", "参数错误：battleEnemies"},
        {R"("operation":"startChallenge","level":2,"battleEnemies":[{"level":3},null,null,null,null,null])", "参数错误：battleEnemies"},
        {R"("operation":"finishChallenge","level":2)", "关卡未开始挑战"},
        {R"("operation":"finishChallenge","level":-1)", "参数错误：level"},
        {R"("operation":"finishChallenge")", "参数错误：level"},
        {R"("operation":"fetchFriendList","friendIds":"u2")", "参数错误：friendIds"},
        {R"("operation":"fetchFriendList","friendIds":["u2",3])", "参数错误：friendIds"},
        {R"("operation":"support","friendId":5)", "参数错误：friendId"},
        {R"("operation":"support","friendId":"")", "参数错误：friendId"},
        {R"("operation":"support","friendId":"u4")", "该玩家不是你的好友"},
        {R"("operation":"support","friendId":"u3")", "该玩家不是你的好友"},
        {R"("operation":"support","friendId":"u1")", "该玩家不是你的好友"},
        {R"("operation":"support")", "参数错误：friendId"},
        {R"("operation":"travel")", "activity ta04: unknown operation \"travel\""},
    };
    // Support would write to the friend's record, so u2 is watched as well as the caller.
    const std::string friendBefore = entry->StoredGameData("u2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Msg(Ta04(c.fields)), c.msg);
    }
    EXPECT_EQ(entry->StoredGameData("u1"), before);
    EXPECT_EQ(entry->StoredGameData("u2"), friendBefore);
    // fetchMapId is accepted without further fields in the map test; with a mapId added it is
    // refused as a bad operation.
    EXPECT_EQ(Msg(Call("activity", R"({"command":"ta03","operation":"fetchMapId","mapId":1})")), "参数错误：operation");
}

// Asking for an id is not enough to see that player: u4 has a record but is dropped for not being
// on the caller's own friend list. The reply has one cell, not empty places for the ids left out.
TEST_F(TravelServiceTest, OnlyTheCallersOwnFriendsWithARecordAreListed) {
    const json::object reply = Ta04(R"("operation":"fetchFriendList","friendIds":["u2","u3","u4","u1"])");
    ASSERT_EQ(Msg(reply), "ok");
    const json::array& cells = reply.at("data").as_array();
    ASSERT_EQ(cells.size(), 1u) << "u3 has no record, u4 is no friend, u1 is the caller";
    const json::object& u2 = cells[0].as_object();
    EXPECT_EQ(u2.at("userInfo").at("uid").as_string(), "u2");
    EXPECT_EQ(u2.at("userInfo").at("username").as_string(), "乙");
    EXPECT_EQ(u2.at("commanderLevel").as_int64(), 7);
    EXPECT_TRUE(u2.at("onlineStatus").as_bool());
    EXPECT_EQ(json::serialize(u2.at("TA04Data").at("receivedSupportIds")), R"(["x"])");
    // An empty list of ids is a valid request, unlike a list holding something other than strings.
    EXPECT_EQ(Msg(Ta04(R"("operation":"fetchFriendList","friendIds":[])")), "ok");
}

// The caller's id is appended behind the existing "x", and progress entry "700" is created and
// counts 1, since u2 started without a progressDict. The repeated call must not add u1 a second
// time.
TEST_F(TravelServiceTest, AFriendIsSupportedOnceAndCountsItsReceivedSupport) {
    ASSERT_EQ(Msg(Ta04(R"("operation":"support","friendId":"u2")")), "ok");
    const json::object friendRecord = Stored("u2").at("TA04Data").as_object();
    EXPECT_EQ(json::serialize(friendRecord.at("receivedSupportIds")), R"(["x","u1"])");
    EXPECT_EQ(friendRecord.at("progressDict").at("700").as_int64(), 1);
    EXPECT_EQ(Msg(Ta04(R"("operation":"support","friendId":"u2")")), "已助力该玩家");
    EXPECT_EQ(json::serialize(Stored("u2").at("TA04Data").at("receivedSupportIds")), R"(["x","u1"])");
}

// The maps go round in threes by event day: days 1 to 5 give 1, 2, 3, 1, 2. Most cases lie at
// 01:00 at UTC+8, which is still the day before in UTC, so counting days in UTC would give the
// wrong map: 17 hours after the UTC midnight is already day 2.
TEST_F(TravelServiceTest, TheTravelMapFollowsTheDayAndNothingRunsOutsideTheEvent) {
    const struct {
        int hoursFromStartDay;
        std::int64_t map;
    } cases[] = {{-8 + 1, 1}, {-8 + 24 + 1, 2}, {-8 + 48 + 1, 3}, {-8 + 72 + 1, 1}, {-8 + 4 * 24 + 12, 2}};
    const auto startDay = std::chrono::sys_days{std::chrono::December / 20 / 2026};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoursFromStartDay);
        SetNow(startDay + std::chrono::hours(c.hoursFromStartDay));
        const json::object reply = Call("activity", R"({"command":"ta03","operation":"fetchMapId"})");
        ASSERT_EQ(Msg(reply), "ok");
        EXPECT_EQ(reply.at("data").as_int64(), c.map);
    }
    // Nine hours before the UTC midnight is 23:00 at UTC+8 on the eve, one hour before the start.
    // Both commands are refused then, and u2's record shows that the support left no trace.
    SetNow(startDay - std::chrono::hours(9));
    EXPECT_EQ(Msg(Call("activity", R"({"command":"ta03","operation":"fetchMapId"})")), "活动不在进行中");
    EXPECT_EQ(Msg(Ta04(R"("operation":"support","friendId":"u2")")), "活动不在进行中");
    EXPECT_EQ(json::serialize(Stored("u2").at("TA04Data").at("receivedSupportIds")), R"(["x"])");
}

}  // namespace
