// The mission and commander-level commands of "data" in the entry service, over the stored game
// state and the tables of a content folder of the test's own, called as the client calls them.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
namespace fs = std::filesystem;

// Main missions: battles (1), level 1-5 passed, a member at level 10; levels of 0, 100, 200, 300.
const char* MAIN = R"([
  {"type":8,"missionParams":[1],"rewards":[{"rewardType":0,"count":500},{"rewardType":4,"itemId":400001,"count":5}]},
  {"type":1,"missionParams":[1,5],"rewards":[{"rewardType":1,"count":20}]},
  {"type":2,"missionParams":[10],"rewards":[]}])";
// Progress reports use row positions as keys, so two daily rows make "0" and "1" valid and "2" out
// of range. The single weekly row leaves just "0".
const char* DAILY = R"([{"type":8,"missionParams":[5]},{"type":0,"missionParams":[1]}])";
const char* WEEKLY = R"([{"type":8,"missionParams":[50]}])";
// Each exp is the cost of one step, and the costs add up from level 1: level 2 needs 100, level 3
// needs 300 and level 4 needs 600 in total. Reward type 5 pays into commanderExp itself.
const char* LEVELS = R"([
  {"level":1,"exp":0,"rewards":[]},
  {"level":2,"exp":100,"rewards":[{"rewardType":1,"count":10}]},
  {"level":3,"exp":200,"rewards":[{"rewardType":4,"itemId":400001,"count":2},{"rewardType":5,"count":5}]},
  {"level":4,"exp":300,"rewards":[{"rewardType":1,"count":40}]}])";

// Runs the service over four small tables. Tests put a state in place with SetGameData, or build
// one up through refreshMissionProgress, then send a command through Data and compare both the
// reply and the stored state.
class DataServiceTest : public EntryServiceFixture {
protected:
    DataServiceTest() : EntryServiceFixture("data-service") {}
    void SetUp() override {
        // Tables come before Start because they are read and checked while the service is being
        // constructed.
        Write("MainMissionConfig", MAIN);
        Write("DailyMissionConfig", DAILY);
        Write("WeeklyMissionConfig", WEEKLY);
        Write("CommanderConfig", LEVELS);
        Start();
    }
    // `fields` is raw JSON text without braces. The joining comma is added just when there are
    // fields, so a bare command stays valid JSON.
    json::object Data(const std::string& command, const std::string& fields = "") {
        return Call("data", R"({"command":")" + command + "\"" + (fields.empty() ? "" : "," + fields) + "}");
    }
};

TEST_F(DataServiceTest, ProgressIsStoredAsSent) {
    const json::object reply = Data("refreshMissionProgress",
                                    R"("mainMissionValue":3,"dailyMissionProgressDict":{"0":2,"1":1},)"
                                    R"("weeklyMissionProgressDict":{"0":7})");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    // All three values land under flags, with the names they were sent under.
    const json::object flags = State().at("flags").as_object();
    EXPECT_EQ(flags.at("mainMissionValue").as_int64(), 3);
    EXPECT_EQ(flags.at("dailyMissionProgressDict"), json::parse(R"({"0":2,"1":1})"));
    EXPECT_EQ(flags.at("weeklyMissionProgressDict"), json::parse(R"({"0":7})"));
}

TEST_F(DataServiceTest, BadProgressIsRefusedByNameAndChangesNothing) {
    // A valid report first puts real values in flags, so that a refused one that overwrote or
    // cleared them would be noticed below.
    ASSERT_TRUE(Succeeded(Data("refreshMissionProgress", R"("mainMissionValue":1,"dailyMissionProgressDict":{},)"
                                                          R"("weeklyMissionProgressDict":{})")));
    const json::object before = State();
    // `named` is the field the refusal must mention.
    struct Case {
        const char* fields;
        const char* named;
    };
    // Keys must be plain row positions: "01" is refused although it reads as 1. Several cases
    // carry a valid mainMissionValue of 2 beside a bad dictionary, so writing fields one by one
    // before checking the rest would leave that 2 behind.
    const Case cases[] = {
        {R"("mainMissionValue":-1,"dailyMissionProgressDict":{},"weeklyMissionProgressDict":{})", "mainMissionValue"},
        {R"("mainMissionValue":"2","dailyMissionProgressDict":{},"weeklyMissionProgressDict":{})", "mainMissionValue"},
        {R"("dailyMissionProgressDict":{},"weeklyMissionProgressDict":{})", "mainMissionValue"},
        {R"("mainMissionValue":2,"dailyMissionProgressDict":{"2":1},"weeklyMissionProgressDict":{})",
         "dailyMissionProgressDict"},
        {R"("mainMissionValue":2,"dailyMissionProgressDict":{"-1":1},"weeklyMissionProgressDict":{})",
         "dailyMissionProgressDict"},
        {R"("mainMissionValue":2,"dailyMissionProgressDict":{"01":1},"weeklyMissionProgressDict":{})",
         "dailyMissionProgressDict"},
        {R"("mainMissionValue":2,"dailyMissionProgressDict":{"0":-3},"weeklyMissionProgressDict":{})",
         "dailyMissionProgressDict"},
        {R"("mainMissionValue":2,"dailyMissionProgressDict":[],"weeklyMissionProgressDict":{})",
         "dailyMissionProgressDict"},
        {R"("mainMissionValue":2,"dailyMissionProgressDict":{},"weeklyMissionProgressDict":{"1":1})",
         "weeklyMissionProgressDict"},
        {R"("mainMissionValue":2,"dailyMissionProgressDict":{})", "weeklyMissionProgressDict"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const json::object refused = Data("refreshMissionProgress", c.fields);
        EXPECT_FALSE(Succeeded(refused));
        EXPECT_EQ(refused.at("msg").as_string(), std::string(backend::EntryService::BAD_PARAMETER) + "：" + c.named);
    }
    // The stored 1 must survive every case, which shows that a report is taken whole or not at
    // all.
    EXPECT_EQ(State(), before);
}

TEST_F(DataServiceTest, AMainMissionIsClaimedOnceItsStoredProgressFinishesIt) {
    // The first mission asks for 1 battle and the stored value is 0. Level 1-4 is chosen to stay
    // one short of what the second mission needs.
    entry->SetGameData("u1", R"({"gold":"100","topChapter":1,"topLevel":4,"flags":{"mainMissionIndex":0,)"
                             R"("mainMissionValue":0}})");
    const json::object early = Data("completeMainMission");
    EXPECT_FALSE(Succeeded(early));
    EXPECT_EQ(early.at("msg").as_string(), backend::EntryService::MAIN_MISSION_UNFINISHED);
    // A refused claim must not move on to the next mission.
    EXPECT_EQ(State().at("flags").at("mainMissionIndex").as_int64(), 0);

    ASSERT_TRUE(Succeeded(Data("refreshMissionProgress", R"("mainMissionValue":1,"dailyMissionProgressDict":{},)"
                                                          R"("weeklyMissionProgressDict":{})")));
    const json::object claim = Data("completeMainMission");
    ASSERT_TRUE(Succeeded(claim)) << json::serialize(claim);
    // The reply lists just the item record. The 500 gold of the same row is seen in the state
    // alone, where 100 becomes 600.
    EXPECT_EQ(claim.at("data"), json::parse(R"([{"$type":"MaterialData","id":400001,"count":5}])"));
    json::object state = State();
    EXPECT_EQ(state.at("gold").as_string(), "600");
    EXPECT_EQ(state.at("itemDataDict").at("4"), json::parse(R"([{"$type":"MaterialData","id":400001,"count":5}])"));
    EXPECT_EQ(state.at("flags").at("mainMissionIndex").as_int64(), 1);
    // The counter restarts with each mission, so progress towards a finished one is not carried
    // into the next.
    EXPECT_EQ(state.at("flags").at("mainMissionValue").as_int64(), 0);
    // The next one asks for level 1-5, which the stored progress has not passed.
    EXPECT_EQ(Data("completeMainMission").at("msg").as_string(), backend::EntryService::MAIN_MISSION_UNFINISHED);
}

TEST_F(DataServiceTest, SpecialMainMissionsAreCheckedOnTheStoredState) {
    // The state has no mainMissionValue: this kind of mission is judged by topChapter and
    // topLevel, and reaching exactly 1-5 is enough.
    entry->SetGameData("u1", R"({"topChapter":1,"topLevel":5,"flags":{"mainMissionIndex":1}})");
    ASSERT_TRUE(Succeeded(Data("completeMainMission")));
    // The state had no badge field, so the grant counts from zero.
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 20);
    // The index is now 2, which asks for a member at level 10, and no members are stored.
    EXPECT_EQ(Data("completeMainMission").at("msg").as_string(), backend::EntryService::MAIN_MISSION_UNFINISHED);
    // One member at the level is enough, even when it is not the first in the list.
    entry->SetGameData("u1", R"({"characterDatas":[{"uuid":"a","level":3},{"uuid":"b","level":10}],)"
                             R"("flags":{"mainMissionIndex":2}})");
    ASSERT_TRUE(Succeeded(Data("completeMainMission")));
    // Index 3 equals the number of rows, which means every mission is claimed. The further call is
    // refused and leaves the index at 3.
    const json::object done = Data("completeMainMission");
    EXPECT_EQ(done.at("msg").as_string(), backend::EntryService::MAIN_MISSIONS_DONE);
    EXPECT_EQ(State().at("flags").at("mainMissionIndex").as_int64(), 3);
}

TEST_F(DataServiceTest, TheCommanderRisesAsFarAsTheStoredExperienceReaches) {
    struct Case {
        const char* state;
        int level;           // after the call; 0 for a refusal
        const char* items;   // the item records returned
        std::int64_t badges;
        std::int64_t exp;
    };
    // 310 covers 100 + 200 but not the next 300, so level 1 rises to 3. Nothing is deducted, and
    // the 5 from level 3 makes 315. With 600 the player reaches level 4 in one call and gets 10 +
    // 40 badges. At level 3, 310 is still below 600, so the call is refused.
    const Case cases[] = {
        {R"({"commanderLevel":"1","commanderExp":310})", 3, R"([{"$type":"MaterialData","id":400001,"count":2}])", 10, 315},
        {R"({"commanderLevel":1,"commanderExp":600})", 4, R"([{"$type":"MaterialData","id":400001,"count":2}])", 50, 605},
        {R"({"commanderLevel":3,"commanderExp":310})", 0, "", 0, 310},
        {R"({"commanderLevel":1,"commanderExp":99})", 0, "", 0, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        entry->SetGameData("u1", c.state);
        const json::object reply = Data("commanderLevelUp");
        const json::object state = State();
        if (c.level == 0) {
            EXPECT_FALSE(Succeeded(reply));
            EXPECT_EQ(reply.at("msg").as_string(), backend::EntryService::NO_LEVEL_REACHED);
            EXPECT_EQ(state.at("commanderExp").as_int64(), c.exp);
            // A refusal must not even create the badge field.
            EXPECT_FALSE(state.contains("snowFoxBadge"));
            continue;
        }
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        EXPECT_EQ(reply.at("data"), json::parse(c.items));
        // The level may be stored as a string, as in the first case, but is written back as a
        // number.
        EXPECT_EQ(state.at("commanderLevel").as_int64(), c.level);
        EXPECT_EQ(state.at("snowFoxBadge").as_int64(), c.badges);
        EXPECT_EQ(state.at("commanderExp").as_int64(), c.exp);
    }
}

TEST_F(DataServiceTest, ATableWithARewardTheBackendCannotGrantStopsTheService) {
    // The service built in SetUp has already read its tables, so each check constructs a new one
    // over the changed file. Here the reward type is refused. The second table uses an accepted
    // type with an item id that does not belong to it.
    Write("CommanderConfig", R"([{"level":2,"exp":100,"rewards":[{"rewardType":8,"itemId":3,"count":1}]}])");
    EXPECT_THROW(backend::EntryService(*server, FIXTURES, configs.string()), std::runtime_error);
    Write("CommanderConfig", R"([{"level":2,"exp":100,"rewards":[{"rewardType":4,"itemId":100001,"count":1}]}])");
    EXPECT_THROW(backend::EntryService(*server, FIXTURES, configs.string()), std::runtime_error);
}

TEST_F(DataServiceTest, WithoutTablesTheCommandsAreRefused) {
    for (const char* name : {"MainMissionConfig", "DailyMissionConfig", "WeeklyMissionConfig", "CommanderConfig"})
        fs::remove(configs / (std::string(name) + ".json"));
    // Removing the files does not affect a running service, so it is dropped and built again over
    // the emptied folder. Missing tables do not stop construction, unlike a table with a bad
    // reward.
    entry.reset();
    entry.emplace(*server, FIXTURES, configs.string());
    entry->SetGameData("u1", R"({"commanderLevel":1,"commanderExp":5000})");
    // With no rows, index 0 is already past the end, so the missions count as done.
    EXPECT_EQ(Data("completeMainMission").at("msg").as_string(), backend::EntryService::MAIN_MISSIONS_DONE);
    EXPECT_EQ(Data("commanderLevelUp").at("msg").as_string(), backend::EntryService::NO_LEVEL_REACHED);
    // Key "0" names no row in an empty daily table, so even the first position is refused.
    EXPECT_FALSE(Succeeded(Data("refreshMissionProgress", R"("mainMissionValue":0,"dailyMissionProgressDict":{"0":1},)"
                                                           R"("weeklyMissionProgressDict":{})")));
}

}  // namespace
