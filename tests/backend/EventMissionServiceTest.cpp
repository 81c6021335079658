// "activity" "modifyMission" of the four timed events, called as the client's mission sinks call it.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Each test starts from the counters that SetUp seeds for player u1 and sends its reports through
// Modify. Msg reads the reply and At reads what was stored, so a case checks both the answer and
// its effect.
class EventMissionServiceTest : public EntryServiceFixture {
protected:
    EventMissionServiceTest() : EntryServiceFixture("event-mission-service") {}
    // The four events are opened from 2000 to 2099, so the tests can run on the real clock. The
    // date test later narrows one of them by setting its duration again.
    void SetUp() override {
        Start();
        for (const char* command : {"timedActivity01", "timedActivity02", "ta03", "ta04"})
            entry->SetActivityDuration(command, "2000-01-01T00:00:00+08:00", "2099-12-31T23:59:59+08:00");
        // The seeded counters let a case tell the ways of counting apart. With 35 stored, a report
        // of 30 must leave 35 and one of 40 must give 40, whereas adding would give 65 or more.
        entry->SetGameData("u1", R"({"TA01Data": {"hireCount": 2, "progressDict": {"0": {"60008": 35}}},
            "TA02Data": {"progressDict": {"2": {"-1": 15}}}, "TA03Data": {"progressDict": {"10": 20}},
            "TA04Data": {"progressDict": {"303": 7, "810": 300, "800": 900}}})");
    }
    // The fields start with the quoted command, and the operation is spliced in at the first
    // comma. So "ta03","missionType":1 becomes
    // {"command":"ta03","operation":"modifyMission","missionType":1}. At least one comma is
    // required, because substr throws when find returns npos.
    json::object Modify(const std::string& fields) {
        return Call("activity", R"({"command":)" + fields.substr(0, fields.find(',')) + R"(,"operation":"modifyMission")" +
                                    fields.substr(fields.find(',')) + "}");
    }
    // Folds a reply into one string, so that a row can expect either "ok" or the exact text of a
    // refusal.
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // The record itself must exist, or at() throws. A key missing further down gives null, which
    // differs from any expected number and so shows up as a plain mismatch.
    json::value At(const char* record, std::initializer_list<const char*> path) {
        json::value v = State().at(record);
        for (const char* key : path) {
            if (!v.is_object() || !v.as_object().contains(key)) return nullptr;
            v = v.as_object().at(key);
        }
        return v;
    }
};

// The rows run in order on one stored state, so a later row may build on an earlier one. The same
// report of 3 for member 41001 is sent twice and must read 3, then 6.
TEST_F(EventMissionServiceTest, ReportsKeepTheCountersByEachEventsRules) {
    // Some missions keep the highest value (15 stays against 12), some add (hireCount 2 and 10
    // give 12), and ta04's type 2 takes the new value even when it is lower (7 becomes 0). In ta03
    // and ta04 the stored key joins type and member: type 2 with memberIndex 1 is "32" in ta03,
    // and with memberIndex 2 it is "303" in ta04. A type 7 report of 480 raises "810" from 300 but
    // leaves the larger 900 under "800".
    const struct {
        const char* fields;
        const char* record;
        std::initializer_list<const char*> path;
        std::int64_t expected;
    } cases[] = {
        {R"("timedActivity01","missionType":0,"memberId":60008,"value":30)", "TA01Data", {"progressDict", "0", "60008"}, 35},
        {R"("timedActivity01","missionType":0,"memberId":60008,"value":40)", "TA01Data", {"progressDict", "0", "60008"}, 40},
        {R"("timedActivity01","missionType":1,"memberId":41001,"value":3)", "TA01Data", {"progressDict", "1", "41001"}, 3},
        {R"("timedActivity01","missionType":1,"memberId":41001,"value":3)", "TA01Data", {"progressDict", "1", "41001"}, 6},
        {R"("timedActivity01","missionType":3,"memberId":-1,"value":10)", "TA01Data", {"hireCount"}, 12},
        {R"("timedActivity02","missionType":2,"memberId":-1,"value":12)", "TA02Data", {"progressDict", "2", "-1"}, 15},
        {R"("timedActivity02","missionType":0,"memberId":-1,"value":30)", "TA02Data", {"progressDict", "0", "-1"}, 30},
        {R"("timedActivity02","missionType":3,"memberId":91001,"value":5)", "TA02Data", {"progressDict", "3", "91001"}, 5},
        {R"("timedActivity02","missionType":4,"memberId":-1,"value":1)", "TA02Data", {"hireCount"}, 1},
        {R"("ta03","missionType":0,"value":25)", "TA03Data", {"progressDict", "10"}, 25},
        {R"("ta03","missionType":2,"value":7,"memberIndex":1)", "TA03Data", {"progressDict", "32"}, 7},
        {R"("ta03","missionType":1,"value":1)", "TA03Data", {"progressDict", "20"}, 1},
        {R"("ta04","missionType":2,"value":0,"memberIndex":2)", "TA04Data", {"progressDict", "303"}, 0},
        {R"("ta04","missionType":7,"value":480)", "TA04Data", {"progressDict", "810"}, 480},
        {R"("ta04","missionType":7,"value":480)", "TA04Data", {"progressDict", "800"}, 900},
        {R"("ta04","missionType":8,"value":12)", "TA04Data", {"progressDict", "900"}, 12},
        {R"("ta04","missionType":5,"value":1)", "TA04Data", {"progressDict", "600"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Msg(Modify(c.fields)), "ok");
        // The state is fetched again for each row, so this compares what was stored and not what
        // the reply claims.
        EXPECT_EQ(At(c.record, c.path), json::value(c.expected));
    }
}

TEST_F(EventMissionServiceTest, ABadReportIsRefusedWithItsKeyAndChangesNothing) {
    // Taken once before the rows and compared once after them, so a difference at the end means
    // that some row wrote, without telling which.
    const std::string before = json::serialize(State());
    // Each refusal names the offending key. A memberIndex is required for type 2 of ta03, where 3
    // is out of range, and is refused for type 0, which has no members. A value must be a number
    // and not negative, though the other table shows that 0 is accepted. The recharge missions,
    // type 5 of timedActivity02 and type 4 of ta04, have their own message, since a client may not
    // report them.
    const struct {
        const char* fields;
        const char* msg;
    } cases[] = {
        {R"("timedActivity01","missionType":4,"memberId":-1,"value":1)", "参数错误：missionType"},
        {R"("timedActivity01","missionType":-1,"memberId":-1,"value":1)", "参数错误：missionType"},
        {R"("timedActivity01","missionType":0,"memberId":12345,"value":1)", "参数错误：memberId"},
        {R"("timedActivity01","missionType":3,"memberId":60008,"value":1)", "参数错误：memberId"},
        {R"("timedActivity01","missionType":0,"memberId":60008)", "参数错误：value"},
        {R"("timedActivity02","missionType":6,"memberId":-1,"value":1)", "参数错误：missionType"},
        {R"("timedActivity02","missionType":3,"memberId":60008,"value":5)", "参数错误：memberId"},
        {R"("timedActivity02","missionType":0,"memberId":-1,"value":"3")", "参数错误：value"},
        {R"("timedActivity02","missionType":5,"memberId":-1,"value":30)", "累计充值不可上报"},
        {R"("ta03","missionType":5,"value":1)", "参数错误：missionType"},
        {R"("ta03","missionType":2,"value":7,"memberIndex":3)", "参数错误：memberIndex"},
        {R"("ta03","missionType":2,"value":7)", "参数错误：memberIndex"},
        {R"("ta03","missionType":0,"value":7,"memberIndex":0)", "参数错误：memberIndex"},
        {R"("ta03","missionType":1)", "参数错误：value"},
        {R"("ta04","missionType":9,"value":1)", "参数错误：missionType"},
        {R"("ta04","missionType":2,"value":5,"memberIndex":-1)", "参数错误：memberIndex"},
        {R"("ta04","missionType":0,"value":-1)", "参数错误：value"},
        {R"("ta04","missionType":4,"value":30)", "累计充值不可上报"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Msg(Modify(c.fields)), c.msg);
    }
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(EventMissionServiceTest, AReportOutsideTheEventsDatesIsRefused) {
    // This replaces the open dates from SetUp for ta04 alone. The real clock is long past the end,
    // while ta03 stays open for the check below.
    entry->SetActivityDuration("ta04", "2000-01-01T00:00:00+08:00", "2000-01-07T23:59:59+08:00");
    const std::string before = json::serialize(State());
    // The report is well formed, so the dates are what refuses it.
    EXPECT_EQ(Msg(Modify(R"("ta04","missionType":0,"value":1)")), "活动不在进行中");
    EXPECT_EQ(json::serialize(State()), before);
    // The other operations of the command are still served beside it.
    const json::object duration = Call("activity", R"({"command":"ta04","operation":"fetchDuration"})");
    EXPECT_EQ(duration.at("data").at("endTime"), json::value("2000-01-07T23:59:59+08:00"));
    EXPECT_EQ(Msg(Call("activity", R"({"command":"ta03","operation":"receiveUSTC","ustcIds":[1]})")), "ok");
    // An unknown operation is named as such although the event is over, so the date check does not
    // hide it.
    EXPECT_EQ(Msg(Call("activity", R"({"command":"ta04","operation":"nothing"})")), "activity ta04: unknown operation \"nothing\"");
}

}  // namespace
