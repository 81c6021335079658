// "activity" "center": the period, the period's game and store goods, and finished challenges,
// three a day inside the period, paid by reward level; refusals change nothing.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Runs the "center" operations against a period that spans the test clock, so a test that needs a
// closed period sets its own. Replies are checked together with the stored state.
class ActivityCenterServiceTest : public EntryServiceFixture {
protected:
    ActivityCenterServiceTest() : EntryServiceFixture("activity-center-service") {}
    void SetUp() override {
        Start();
        entry->SetActivityDuration("center", "2000-01-01T00:00:00+08:00", "2099-12-31T23:59:59+08:00");
        // The clock reads the field at each call, so a test moves the service's time by changing
        // now.
        entry->SetClock([this] { return now; });
    }
    // The extra text goes in right after the operation's closing quote, so it must bring its own
    // leading comma. Finish("2") sends
    // {"command":"center","operation":"finishChallenge","rewardLevel":2}.
    json::object Center(const std::string& operation, const std::string& more = "") {
        return Call("activity", R"({"command":"center","operation":")" + operation + "\"" + more + "}");
    }
    // The level is pasted in as raw JSON, which lets a test send a string, a fraction or null as
    // easily as a number.
    json::object Finish(const std::string& level) { return Center("finishChallenge", R"(,"rewardLevel":)" + level); }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Reads the stored count, taking a missing record or a missing count as 0 so that it also
    // works before the first finish.
    std::int64_t Played() {
        const json::object s = State();
        const json::value* record = s.if_contains("activityCenterData");
        if (!record || !record->as_object().contains("challengedCount")) return 0;
        return record->as_object().at("challengedCount").as_int64();
    }
    std::int64_t Tickets() {
        // Materials are item type 4 of the item lists.
        const json::object s = State();
        const json::value* dict = s.if_contains("itemDataDict");
        const json::value* items = dict && dict->is_object() ? dict->as_object().if_contains("4") : nullptr;
        if (!items || !items->is_array()) return 0;
        for (const json::value& v : items->as_array())
            if (v.as_object().at("id").as_int64() == 409042) return v.as_object().at("count").as_int64();
        return 0;
    }

    // 04:00 UTC is noon on 29 December at UTC+8, twelve hours from the next midnight there and
    // inside a different day from both periods tested below.
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 29} + std::chrono::hours(4);
};

TEST_F(ActivityCenterServiceTest, FetchDataGivesTheFixturesGameAndStoreGoodsAndThePeriodIsPlacedAroundToday) {
    const json::object data = Center("fetchData");
    ASSERT_EQ(Msg(data), "ok");
    EXPECT_EQ(data.at("data").at("gameType").as_int64(), 0);
    EXPECT_EQ(json::serialize(data.at("data").at("storeIndexs")), "[0,1,2,0,1,2]");
    const json::object period = Center("fetchDuration");
    ASSERT_EQ(Msg(period), "ok");
    EXPECT_EQ(period.at("data").at("startTime").as_string(), "2000-01-01T00:00:00+08:00");
}

// The levels are taken out of order, 0, 2, 1, so that the pay must follow the level and not the
// number of the attempt: 20, then 60, then 40, making 120.
TEST_F(ActivityCenterServiceTest, ThreeChallengesADayArePaidByLevelAndAFourthIsRefused) {
    const struct {
        const char* level;
        std::int64_t granted;
        std::int64_t tickets;  // held after the finish
        std::size_t rewards;
    } finishes[] = {{"0", 20, 20, 1}, {"2", 60, 80, 2}, {"1", 40, 120, 2}};
    std::int64_t played = 0;
    for (const auto& f : finishes) {
        SCOPED_TRACE(f.level);
        const json::object reply = Finish(f.level);
        ASSERT_EQ(Msg(reply), "ok");
        EXPECT_EQ(reply.at("data").at("rewards").as_array().size(), f.rewards);
        // The reply's item count is the amount granted, while Tickets reads the whole stack: 60
        // against 80 after the second finish.
        EXPECT_EQ(reply.at("data").at("itemDatas").as_array().at(0).at("count").as_int64(), f.granted);
        EXPECT_EQ(Played(), ++played);
        EXPECT_EQ(Tickets(), f.tickets);
    }
    const json::object fourth = Finish("2");
    EXPECT_EQ(Msg(fourth), "今日挑战次数已用完");
    EXPECT_EQ(Played(), 3);
    EXPECT_EQ(Tickets(), 120);

    // The next day at UTC+8 the count starts again, and the fetched game data says so.
    const auto fetchedCount = [this] {
        return Call("fetchGameData", "{}").at("data").at("activityCenterData").at("challengedCount").as_int64();
    };
    EXPECT_EQ(fetchedCount(), 3);
    // Noon plus twenty hours is 08:00 on 30 December at UTC+8, past the midnight where the count
    // starts again.
    now += std::chrono::hours(20);
    // The count already reads 0 before any new finish, so the fetch itself has to account for the
    // change of day.
    EXPECT_EQ(fetchedCount(), 0);
    ASSERT_EQ(Msg(Finish("0")), "ok");
    EXPECT_EQ(fetchedCount(), 1);
    EXPECT_EQ(Played(), 1);
}

TEST_F(ActivityCenterServiceTest, ABadLevelOrAFinishOutsideThePeriodIsRefusedAndChangesNothing) {
    ASSERT_EQ(Msg(Finish("1")), "ok");
    // The snapshot follows one paid finish, so the refusals are tested against a record that
    // exists and a count of 1.
    const std::string before = entry->StoredGameData("u1");
    // One below the lowest level, one above the highest, then a quoted number, a fraction and
    // null.
    for (const char* level : {"-1", "3", "\"1\"", "1.5", "null"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Msg(Finish(level)), "参数错误：rewardLevel");
    }
    EXPECT_EQ(Msg(Center("finishChallenge")), "参数错误：rewardLevel");
    // This period closed at the end of 28 December, half a day before the clock; the next one
    // opens twelve hours after it.
    entry->SetActivityDuration("center", "2026-12-01T00:00:00+08:00", "2026-12-28T23:59:59+08:00");
    EXPECT_EQ(Msg(Finish("1")), "活动不在进行中");
    entry->SetActivityDuration("center", "2026-12-30T00:00:00+08:00", "2026-12-31T23:59:59+08:00");
    EXPECT_EQ(Msg(Finish("1")), "活动不在进行中");
    EXPECT_EQ(entry->StoredGameData("u1"), before);
    EXPECT_EQ(Played(), 1);
    EXPECT_NE(Msg(Center("noSuchOperation")).find("unknown operation"), std::string::npos);
}

}  // namespace
