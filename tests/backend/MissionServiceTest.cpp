// The statistics, target missions, daily and weekly missions and reward boxes of "data" in the
// entry service, over the tables of a content folder of the test's own; every refusal changes nothing.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// A mission is addressed by its position here, from 0, not by its type. The points 20, 30 and 10
// are chosen against the boxes: the first mission opens the box at 20, and the first two together
// reach exactly 50. The second stays locked until stage 3-5.
const char* MISSION_DAILY = R"([
  {"type":8,"missionParams":[5],"activityPoint":20,"unlockedChapter":1,"unlockedLevel":1},
  {"type":0,"missionParams":[1],"activityPoint":30,"unlockedChapter":3,"unlockedLevel":5},
  {"type":6,"missionParams":[1],"activityPoint":10,"unlockedChapter":1,"unlockedLevel":1}])";
// The single weekly mission needs a progress of 10 and gives 40 points, just what the weekly box
// asks for.
const char* MISSION_WEEKLY = R"([{"type":8,"missionParams":[10],"activityPoint":40,"unlockedChapter":1,"unlockedLevel":1}])";
// Daily and weekly boxes share one table, but a box index counts within its raceType. The third
// row is therefore index 0 of raceType 2, and index 2 of raceType 1 does not exist.
const char* MISSION_BOXES = R"([
  {"raceType":1,"activity":20,"rewards":[{"rewardType":0,"count":100},{"rewardType":4,"itemId":400001,"count":2}]},
  {"raceType":1,"activity":50,"rewards":[{"rewardType":1,"count":5}]},
  {"raceType":2,"activity":40,"rewards":[{"rewardType":1,"count":9}]}])";
// Rows with the same statType form a chain of stages in table order: statType 12 has stage 0 at
// value 1 and stage 1 at value 3. A statType without rows counts as finished from the start.
const char* MISSION_STAGES = R"([
  {"statType":12,"statValue":1,"rewards":[{"rewardType":1,"count":20}]},
  {"statType":12,"statValue":3,"rewards":[{"rewardType":4,"itemId":400001,"count":1}]},
  {"statType":0,"statValue":1000,"rewards":[{"rewardType":1,"count":7}]},
  {"statType":13,"statValue":85,"rewards":[{"rewardType":1,"count":3}]}])";

// Commands go to "data" over four small tables. Successful claims are checked through the reply
// and the stored state, and refusals go through ExpectRefused as lists of fields and messages.
class MissionServiceTest : public EntryServiceFixture {
protected:
    MissionServiceTest() : EntryServiceFixture("mission-service") {}
    void SetUp() override {
        Write("DailyMissionConfig", MISSION_DAILY);
        Write("WeeklyMissionConfig", MISSION_WEEKLY);
        Write("ActivityMissionRewardConfig", MISSION_BOXES);
        Write("AchievementConfig", MISSION_STAGES);
        Start();
    }
    // Fields are passed without a leading comma, which is added only when there are any. A command
    // without fields therefore still makes valid JSON.
    json::object Data(const std::string& command, const std::string& fields = "") {
        return Call("data", R"({"command":")" + command + "\"" + (fields.empty() ? "" : "," + fields) + "}");
    }
    // Each refused with its message, the state unchanged.
    void ExpectRefused(const std::string& command, const std::vector<std::pair<std::string, std::string>>& cases) {
        // One snapshot covers the whole list, so the rows must all be refusals that start from the
        // same state. Parsed objects are compared here, so the order of keys does not count.
        const json::object before = State();
        for (const auto& [fields, msg] : cases) {
            SCOPED_TRACE(command + " " + fields);
            const json::object reply = Data(command, fields);
            EXPECT_FALSE(Succeeded(reply));
            EXPECT_EQ(reply.at("msg").as_string(), msg);
        }
        EXPECT_EQ(State(), before);
    }
    // Takes the prefix from the service's own constant, so a change of that text does not break
    // these tests. The colon is the full-width one used in the messages.
    static std::string Bad(const char* key) { return std::string(backend::EntryService::BAD_PARAMETER) + "：" + key; }
};

TEST_F(MissionServiceTest, StatisticsAreAddedOrRaisedByTheirKey) {
    // The keys differ in how they are kept: totalGold and maxMemberCE as text, maxMemberCount as a
    // number.
    entry->SetGameData("u1", R"({"statData":{"totalGold":"100","maxMemberCE":"5000","maxMemberCount":4}})");
    // With override false the value is added: 100 plus 18446744073709551616 gives
    // 18446744073709551716, which no longer fits 64 bits. The sum must therefore be worked out on
    // decimal text or a big number.
    ASSERT_TRUE(Succeeded(Data("modifyStatData", R"("key":"totalGold","value":"18446744073709551616","override":false)")));
    // A lower maximum is answered with success although the stored 5000 stays, so a caller cannot
    // tell from the reply whether the value was taken.
    ASSERT_TRUE(Succeeded(Data("modifyStatData", R"("key":"maxMemberCE","value":"4000","override":true)")));
    ASSERT_TRUE(Succeeded(Data("modifyStatData", R"("key":"maxMemberCount","value":9,"override":true)")));
    // This key is not stored yet, so the first upload counts from 0 and the second adds to it: 3
    // and 4 make 7.
    ASSERT_TRUE(Succeeded(Data("modifyStatData", R"("key":"totalMonsterKilled","value":3,"override":false)")));
    ASSERT_TRUE(Succeeded(Data("modifyStatData", R"("key":"totalMonsterKilled","value":4,"override":false)")));
    // Sent as text but read back as a number, and larger than 32 bits can hold.
    ASSERT_TRUE(Succeeded(Data("modifyStatData", R"("key":"maxSTSDamage","value":"5000000000","override":true)")));
    const json::object stats = State().at("statData").as_object();
    EXPECT_EQ(stats.at("totalGold").as_string(), "18446744073709551716");
    EXPECT_EQ(stats.at("maxMemberCE").as_string(), "5000");  // a lower maximum is not kept
    EXPECT_EQ(stats.at("maxMemberCount").as_int64(), 9);
    EXPECT_EQ(stats.at("totalMonsterKilled").as_int64(), 7);
    EXPECT_EQ(stats.at("maxSTSDamage").to_number<std::uint64_t>(), 5000000000u);
}

TEST_F(MissionServiceTest, BadStatisticUploadsAreRefusedByName) {
    entry->SetGameData("u1", R"({"statData":{"totalGold":"100"}})");
    // The key decides what the other two fields must be. Totals take override false and maxima
    // take true, and leaving it out is refused. Gold must be plain decimal text, without a sign or
    // leading zero, while totalBossKilled must be a number that is not negative. 2147483648 is one
    // more than a signed 32-bit integer holds, and 18446744073709551616 one more than an unsigned
    // 64-bit one.
    ExpectRefused("modifyStatData", {
        {R"("key":"totalSnowFoxBadge","value":1,"override":false)", Bad("key")},
        {R"("key":7,"value":1,"override":false)", Bad("key")},
        {R"("value":1,"override":false)", Bad("key")},
        {R"("key":"totalGold","value":"1","override":true)", Bad("override")},
        {R"("key":"maxMemberCE","value":"1","override":false)", Bad("override")},
        {R"("key":"totalBossKilled","value":1)", Bad("override")},
        {R"("key":"totalGold","value":100,"override":false)", Bad("value")},
        {R"("key":"totalGold","value":"-5","override":false)", Bad("value")},
        {R"("key":"totalGold","value":"012","override":false)", Bad("value")},
        {R"("key":"totalBossKilled","value":-1,"override":false)", Bad("value")},
        {R"("key":"totalBossKilled","value":"3","override":false)", Bad("value")},
        {R"("key":"maxMemberCount","value":2147483648,"override":true)", Bad("value")},
        {R"("key":"maxSTSDamage","value":"18446744073709551616","override":true)", Bad("value")},
    });
}

TEST_F(MissionServiceTest, TargetStagesAreClaimedInTurnOnceReached) {
    // Stage 3-20 counts as three finished chapters, just enough for the second stage of statType
    // 12.
    entry->SetGameData("u1", R"({"topChapter":3,"topLevel":20,"snowFoxBadge":0})");
    const json::object first = Data("receivedTargetMissionRewards", R"("statType":12,"statValue":1,"stage":0)");
    ASSERT_TRUE(Succeeded(first)) << json::serialize(first);
    // Badges go straight to the balance and are not listed, so the reply is an empty array. The
    // item reward of the next stage does appear in its reply.
    EXPECT_EQ(first.at("data"), json::array());
    const json::object second = Data("receivedTargetMissionRewards", R"("statType":12,"statValue":3,"stage":1)");
    ASSERT_TRUE(Succeeded(second)) << json::serialize(second);
    EXPECT_EQ(second.at("data"), json::parse(R"([{"$type":"MaterialData","id":400001,"count":1}])"));
    const json::object state = State();
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 20);
    // The stored number is the count of claimed stages, which is also the index of the next one to
    // claim.
    EXPECT_EQ(state.at("flags").at("achievementStageDict"), json::parse(R"({"12":2})"));
    // Stage 2 is next in turn but the chain has only two rows, so the claim is answered as all
    // done and not as a bad parameter.
    EXPECT_EQ(Data("receivedTargetMissionRewards", R"("statType":12,"statValue":3,"stage":2)").at("msg").as_string(),
              "目标任务已全部完成");
}

TEST_F(MissionServiceTest, TargetClaimsOutOfTurnOrShortAreRefused) {
    // The state stands just below each goal: 3-19 leaves the third chapter open, and 999 gold is
    // one short of 1000. Stage 1 is the current stage of statType 12.
    entry->SetGameData("u1", R"({"topChapter":3,"topLevel":19,"arenaExp":25,"statData":{"totalGold":"999"},)"
                             R"("flags":{"achievementStageDict":{"12":1}}})");
    // A claim must name the current stage, so both the finished stage 0 and the later stage 2 are
    // out of turn. With the right stage, statValue must still equal the table's, which is why 7 is
    // a bad value.
    ExpectRefused("receivedTargetMissionRewards", {
        {R"("statType":17,"statValue":1,"stage":0)", Bad("statType")},
        {R"("statType":-1,"statValue":1,"stage":0)", Bad("statType")},
        {R"("statType":"12","statValue":3,"stage":1)", Bad("statType")},
        {R"("statType":12,"statValue":3)", Bad("stage")},
        {R"("statType":12,"stage":1)", Bad("statValue")},
        {R"("statType":12,"statValue":1,"stage":0)", "不是当前的目标阶段"},
        {R"("statType":12,"statValue":5,"stage":2)", "不是当前的目标阶段"},
        {R"("statType":12,"statValue":7,"stage":1)", Bad("statValue")},
        {R"("statType":12,"statValue":3,"stage":1)", "目标任务进行中"},  // 3-19 counts two chapters
        {R"("statType":0,"statValue":1000,"stage":0)", "目标任务进行中"},
        {R"("statType":13,"statValue":85,"stage":0)", "目标任务进行中"},  // level 84
        {R"("statType":5,"statValue":1,"stage":0)", "目标任务已全部完成"},
    });
}

TEST_F(MissionServiceTest, BoxesOfARaceAreTheTablesRows) {
    // No state is stored first, since the list depends on the table alone.
    const json::object daily = Data("fetchActivityMissionRewards", R"("raceType":1)");
    ASSERT_TRUE(Succeeded(daily));
    const json::array all = json::parse(MISSION_BOXES).as_array();
    // The rows come back unchanged and in table order. The extra brackets are needed because the
    // macro would otherwise split its argument at the comma inside the braces.
    EXPECT_EQ(daily.at("data"), (json::array{all[0], all[1]}));
    EXPECT_EQ(Data("fetchActivityMissionRewards", R"("raceType":2)").at("data"), json::array{all[2]});
    for (const char* fields : {R"("raceType":0)", R"("raceType":3)", R"("raceType":"1")", ""})
        EXPECT_EQ(Data("fetchActivityMissionRewards", fields).at("msg").as_string(), Bad("raceType")) << fields;
}

TEST_F(MissionServiceTest, AFinishedDailyIsClaimedOnceAndAddsToTheRegiment) {
    // Progress is keyed by mission index and stands exactly at the goals, 5 of 5 and 10 of 10.
    entry->SetGameData("u1", R"({"topChapter":2,"topLevel":1,"travelCount":1,"regimentData":{"activity":5},)"
                             R"("flags":{"dailyMissionProgressDict":{"0":5},"weeklyMissionProgressDict":{"0":10}}})");
    ASSERT_TRUE(Succeeded(Data("completeActivityMission", R"("raceType":1,"index":0)")));
    // Index 2 has no entry in the progress record; it is finished because the travelCount of 1
    // meets its goal of 1.
    ASSERT_TRUE(Succeeded(Data("completeActivityMission", R"("raceType":1,"index":2)")));  // one travel made
    ASSERT_TRUE(Succeeded(Data("completeActivityMission", R"("raceType":2,"index":0)")));
    const json::object state = State();
    // Daily and weekly claims are kept in separate lists, since both count their indexes from 0.
    EXPECT_EQ(state.at("flags").at("dailyMissionCompletedIndexs"), json::parse("[0,2]"));
    EXPECT_EQ(state.at("flags").at("weeklyMissionCompletedIndexs"), json::parse("[0]"));
    // 5 held plus 20 and 10 from the two daily missions makes 35; the weekly 40 would have given
    // 75.
    EXPECT_EQ(state.at("regimentData").at("activity").as_int64(), 35);  // the weekly adds nothing
}

TEST_F(MissionServiceTest, MissionClaimsNotDueAreRefused) {
    // Each mission has one reason to be refused: index 0 is finished but claimed, index 1 has its
    // progress but the player is at 3-4, one stage before it unlocks, and the weekly one stands at
    // 9 of 10.
    entry->SetGameData("u1", R"({"topChapter":3,"topLevel":4,"flags":{"dailyMissionProgressDict":{"0":5,"1":1},)"
                             R"("dailyMissionCompletedIndexs":[0],"weeklyMissionProgressDict":{"0":9}}})");
    // Index 2 is refused as unfinished because this state has no travelCount. An index past the
    // rows of its raceType is a bad parameter, so index 1 fails for the weekly table though the
    // daily one has it.
    ExpectRefused("completeActivityMission", {
        {R"("raceType":0,"index":0)", Bad("raceType")},
        {R"("raceType":3,"index":0)", Bad("raceType")},
        {R"("index":0)", Bad("raceType")},
        {R"("raceType":1,"index":3)", Bad("index")},
        {R"("raceType":1,"index":-1)", Bad("index")},
        {R"("raceType":2,"index":1)", Bad("index")},
        {R"("raceType":1)", Bad("index")},
        {R"("raceType":1,"index":0)", "任务奖励已领取"},
        {R"("raceType":1,"index":1)", "任务未解锁"},  // until 3-5
        {R"("raceType":1,"index":2)", "任务未完成"},
        {R"("raceType":2,"index":0)", "任务未完成"},
    });
}

TEST_F(MissionServiceTest, ABoxIsReceivedOnceWithinThePoints) {
    // Points are not stored as a total; they follow from the completed missions, here 20 and 30
    // for indexes 0 and 1.
    entry->SetGameData("u1", R"({"gold":"10","flags":{"dailyMissionCompletedIndexs":[0,1]}})");
    const json::object box = Data("receivedActivityMissionRewards", R"("raceType":1,"index":0)");
    ASSERT_TRUE(Succeeded(box)) << json::serialize(box);
    // The first box holds gold and an item, but only the item is listed; the gold shows in the
    // balance.
    EXPECT_EQ(box.at("data"), json::parse(R"([{"$type":"MaterialData","id":400001,"count":2}])"));
    // Needs all 50 points after the box at 20 was opened, so opening a box does not use points up.
    ASSERT_TRUE(Succeeded(Data("receivedActivityMissionRewards", R"("raceType":1,"index":1)")));  // 50 points
    const json::object state = State();
    // 10 held plus the box's 100 makes 110, kept as text. The badges had no entry before and end
    // at the second box's 5.
    EXPECT_EQ(state.at("gold").as_string(), "110");
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 5);
    EXPECT_EQ(state.at("flags").at("dailyMissionRewardReceived"), json::parse("[0,1]"));
}

TEST_F(MissionServiceTest, BoxClaimsNotDueAreRefused) {
    // One completed daily mission gives 20 points. That is enough for box 0, so only its entry in
    // the received list stops that claim.
    entry->SetGameData("u1", R"({"flags":{"dailyMissionCompletedIndexs":[0],"dailyMissionRewardReceived":[0]}})");
    // The weekly box is short because no weekly mission is completed: daily points do not count
    // towards it. The index must be a number, so "1" as text is refused before any points are
    // looked at.
    ExpectRefused("receivedActivityMissionRewards", {
        {R"("raceType":0,"index":0)", Bad("raceType")},
        {R"("raceType":1,"index":2)", Bad("index")},
        {R"("raceType":2,"index":1)", Bad("index")},
        {R"("raceType":1,"index":"1")", Bad("index")},
        {R"("raceType":1,"index":0)", "奖励已被领取"},
        {R"("raceType":1,"index":1)", "活跃度不足"},  // 20 of 50
        {R"("raceType":2,"index":0)", "活跃度不足"},
    });
}

}  // namespace
