// "activity" "finishMission" and "signIn" of the four timed activities: what a claim pays and
// records, and the refusals that change nothing.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Stores one fixed set of event records, with some missions reached and others short of their
// target, so that a test can claim directly without playing the events first.
class EventClaimServiceTest : public EntryServiceFixture {
protected:
    EventClaimServiceTest() : EntryServiceFixture("event-claim-service") {}
    void SetUp() override {
        Write("TA01MissionConfig", R"([{"type": 2, "progress": 5, "point": 20}, {"type": 3, "progress": 10, "point": 10}])");
        Write("TA02MissionConfig", R"([{"type": 0, "progress": 10, "point": 30}, {"type": 5, "progress": 6, "point": 30}])");
        Write("TA03MissionConfig", R"([{"type": 2, "progress": 5, "point": 20}, {"type": 0, "progress": 3, "point": 15}])");
        // The type 7 row is daily and the type 2 row has no `isDaily` field; the latter is claimed
        // with `isDaily` false.
        Write("TA04MissionConfig", R"([{"type": 7, "progress": 500, "point": 10, "isDaily": true},
            {"type": 2, "progress": 5, "point": 25}])");
        // All four events share the same two sign-in rows, so index 2 has no row and ends the
        // sign-in.
        for (const char* table : {"TA01SignInConfig", "TA02SignInConfig", "TA03SignInConfig", "TA04SignInConfig"})
            Write(table, R"([{"index": 0, "rewards": [{"rewardType": 0, "count": 100}]},
                {"index": 1, "rewards": [{"rewardType": 4, "itemId": 409018, "count": 3}]}])");
        Start();
        // SetUp sets no clock, so the window is wide enough to hold whatever day the tests run on.
        for (const char* command : {"timedActivity01", "timedActivity02", "ta03", "ta04"})
            entry->SetActivityDuration(command, "2000-01-01T00:00:00+08:00", "2099-12-31T23:59:59+08:00");
        // The records keep progress in different shapes. TA01 and TA02 nest it by mission type and
        // then member id, with -1 for no member. TA03 and TA04 use one flat key: "32" serves type
        // 2 with member index 1, and "303" serves type 2 with member index 2. The values lie on
        // both sides of the targets, such as 1 of 3 under TA03's "10".
        entry->SetGameData("u1", R"({"gold": "0", "TA01Data": {"loginDays": 2, "signInIndex": 0, "hireCount": 12,
              "progressDict": {"2": {"81001": 5}}},
            "TA02Data": {"progressDict": {"0": {"-1": 10}}, "totalRecharge": 2},
            "TA03Data": {"loginDays": 1, "signInIndex": 1, "progressDict": {"32": 5, "10": 1}},
            "TA04Data": {"progressDict": {"810": 600, "303": 5}}})");
    }
    // `fields` is pasted straight after the operation, so a non-empty value must bring its own
    // leading comma.
    json::object Op(const std::string& command, const std::string& operation, const std::string& fields = "") {
        return Call("activity", R"({"command":")" + command + R"(","operation":")" + operation + "\"" + fields + "}");
    }
    // Gives "ok" for code 1 and the refusal text otherwise, so one comparison covers both
    // outcomes.
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Reads one field of one event record. A missing record, a record that is no object and a
    // missing key all give JSON null, so a test fails on its comparison and not on an exception.
    json::value Record(const char* record, const char* key) {
        const json::object state = State();
        const json::value* r = state.if_contains(record);
        const json::value* v = r && r->is_object() ? r->as_object().if_contains(key) : nullptr;
        return v ? *v : json::value(nullptr);
    }
    // Adds up the item over the lists of all item types, skipping malformed entries. The stored
    // state starts without an `itemDataDict`, which counts as 0 and lets a test take its "before"
    // value ahead of the first grant.
    std::int64_t Held(int id) {
        std::int64_t count = 0;
        const json::object state = State();
        const json::value* dict = state.if_contains("itemDataDict");
        if (!dict || !dict->is_object()) return 0;
        for (const auto& [type, list] : dict->as_object())
            if (list.is_array())
                for (const json::value& item : list.as_array())
                    if (item.is_object() && item.as_object().contains("id") && item.at("id").as_int64() == id)
                        count += item.at("count").to_number<std::int64_t>();
        return count;
    }
};

TEST_F(EventClaimServiceTest, AReachedMissionPaysItsPointsOnceAndRecordsItsId) {
    // The ids tell apart mission, member and target. For ta03 the progress key 32 and target 5
    // give 32 * 100000 + 5 = 3200005; for ta04 the key 810 and target 500 give 81000500. In the
    // first row, type 3 has no `progressDict` entry in the stored TA01 record.
    const struct {
        const char* command;
        const char* fields;
        const char* record;
        int item;
        std::int64_t point;
        std::int64_t id;
    } cases[] = {
        {"timedActivity01", R"(,"missionType":2,"memberId":81001,"progress":5)", "TA01Data", 409018, 20, 230005},
        {"timedActivity01", R"(,"missionType":3,"memberId":-1,"progress":10)", "TA01Data", 409018, 10, 40010},
        {"timedActivity02", R"(,"missionType":0,"memberId":-1,"progress":10)", "TA02Data", 409021, 30, 10010},
        {"ta03", R"(,"missionType":2,"memberIndex":1,"progress":5)", "TA03Data", 409037, 20, 3200005},
        {"ta04", R"(,"missionType":7,"isDaily":true,"memberIndex":-1,"progress":500)", "TA04Data", 409039, 10, 81000500},
        {"ta04", R"(,"missionType":2,"isDaily":false,"memberIndex":2,"progress":5)", "TA04Data", 409039, 25, 30300005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + c.fields);
        // Several rows pay the same item, so each one is measured against what was held just
        // before it.
        const std::int64_t before = Held(c.item);
        const json::object reply = Op(c.command, "finishMission", c.fields);
        ASSERT_EQ(Msg(reply), "ok");
        EXPECT_TRUE(reply.at("data").is_array());
        EXPECT_EQ(Held(c.item), before + c.point);
        const json::value ids = Record(c.record, "rewardReceivedIds");
        ASSERT_TRUE(ids.is_array());
        // The newest id must be last: claims are appended, and rows of the same event share one
        // list.
        EXPECT_EQ(ids.as_array().back(), json::value(c.id));
        // The identical claim is sent again. The refusal comes from the recorded id, as the
        // progress itself still meets the target.
        EXPECT_EQ(Msg(Op(c.command, "finishMission", c.fields)), "奖励已领取");
        EXPECT_EQ(Held(c.item), before + c.point) << "paid once";
    }
}

TEST_F(EventClaimServiceTest, ABadClaimIsRefusedWithItsReasonAndChangesNothing) {
    const std::string before = json::serialize(State());
    // Each row breaks one thing. Type 4 has no row in the table, type 2 needs a real member and
    // type 3 accepts none, and progress must equal a row's target, so 6 fails where 5 exists.
    // Member 60008 is accepted but has no progress stored, which makes the mission unfinished and
    // not the parameter wrong. In the last row `isDaily` false finds no type 7 mission, as that
    // one is daily.
    const struct {
        const char* command;
        const char* fields;
        const char* msg;
    } cases[] = {
        {"timedActivity01", R"(,"missionType":4,"memberId":-1,"progress":10)", "参数错误：missionType"},
        {"timedActivity01", R"(,"missionType":"2","memberId":81001,"progress":5)", "参数错误：missionType"},
        {"timedActivity01", R"(,"missionType":2,"memberId":-1,"progress":5)", "参数错误：memberId"},
        {"timedActivity01", R"(,"missionType":2,"memberId":12345,"progress":5)", "参数错误：memberId"},
        {"timedActivity01", R"(,"missionType":3,"memberId":81001,"progress":10)", "参数错误：memberId"},
        {"timedActivity01", R"(,"missionType":2,"memberId":81001,"progress":6)", "参数错误：progress"},
        {"timedActivity01", R"(,"missionType":2,"memberId":81001)", "参数错误：progress"},
        {"timedActivity01", R"(,"missionType":2,"memberId":60008,"progress":5)", "任务未完成"},
        {"timedActivity02", R"(,"missionType":5,"memberId":-1,"progress":6)", "任务未完成"},
        {"ta03", R"(,"missionType":2,"memberIndex":3,"progress":5)", "参数错误：memberIndex"},
        {"ta03", R"(,"missionType":0,"memberIndex":0,"progress":3)", "参数错误：memberIndex"},
        {"ta03", R"(,"missionType":0,"memberIndex":-1,"progress":3)", "任务未完成"},
        {"ta04", R"(,"missionType":7,"memberIndex":-1,"progress":500)", "参数错误：isDaily"},
        {"ta04", R"(,"missionType":7,"isDaily":false,"memberIndex":-1,"progress":500)", "参数错误：progress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + c.fields);
        EXPECT_EQ(Msg(Op(c.command, "finishMission", c.fields)), c.msg);
    }
    // Comparing the full state catches a refused claim that still recorded an id or paid points.
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(EventClaimServiceTest, SignInGrantsTheDaysRewardsOneDayAtATime) {
    // Two login days and index 0 allow exactly two claims. This one takes row 0, and the next
    // takes row 1 with its 3 pieces of item 409018.
    ASSERT_EQ(Msg(Op("timedActivity01", "signIn")), "ok");
    EXPECT_EQ(Record("TA01Data", "signInIndex"), json::value(1));
    const json::object second = Op("timedActivity01", "signIn");
    ASSERT_EQ(Msg(second), "ok");
    EXPECT_EQ(Held(409018), 3);
    EXPECT_FALSE(second.at("data").as_array().empty()) << "the granted item records";
    EXPECT_EQ(Record("TA01Data", "signInIndex"), json::value(2));
    // Taken after both grants, so the comparison at the end covers only the two refused calls.
    const std::string before = json::serialize(State());
    EXPECT_EQ(Msg(Op("timedActivity01", "signIn")), "没有可领取的签到奖励") << "past the login days and the rows";
    EXPECT_EQ(Msg(Op("ta03", "signIn")), "没有可领取的签到奖励") << "index 1 of 1 login day";
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(EventClaimServiceTest, NothingIsClaimedOutsideTheEventsDates) {
    // Replaces the wide window of SetUp with a single day long past. The mission claimed below is
    // one that is paid while the event is open, so the dates alone cause its refusal.
    entry->SetActivityDuration("timedActivity02", "2000-01-01T00:00:00+08:00", "2000-01-02T00:00:00+08:00");
    const std::string before = json::serialize(State());
    EXPECT_EQ(Msg(Op("timedActivity02", "finishMission", R"(,"missionType":0,"memberId":-1,"progress":10)")), "活动不在进行中");
    EXPECT_EQ(Msg(Op("timedActivity02", "signIn")), "活动不在进行中");
    EXPECT_EQ(json::serialize(State()), before);
}

}  // namespace
