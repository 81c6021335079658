// The event records of the game data: keys, order, defaults, round trips and the special event's operations.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "game/data/GameData.hpp"
#include "game/events/special/SpecialEventRewardConfig.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "tests/support/World.hpp"

namespace {
using game::GameData;

// Checks how the event records of the game data are read from JSON and written back, and two
// operations of the special event's record. Reading and writing go through the same settings, so a
// text that was written can be compared with one that was read. Whole records are compared as
// exact strings, which makes key order, spacing and number format part of what is tested. The
// later tests fill the special event's record directly or from text, and then look at its answer
// or at its written form.
class EventRecordsTest : public testsupport::WorldTest {
protected:
    static GameData Read(const std::string& text) {
        return engine::json::FromJsonOrThrow<GameData>(text, game::JsonDefaults::Settings());
    }
    template <class T>
    static std::string Write(const T& value) {
        return engine::json::ToJson(value, game::JsonDefaults::Settings());
    }
    // Reads one record on its own, without the game data around it, so that its text can be set
    // against what Write gives for the same record.
    template <class T>
    static T ReadRecord(const std::string& text) {
        return engine::json::FromJsonOrThrow<T>(text, game::JsonDefaults::Settings());
    }
};

// Covers two kinds of absence: a record that is present but names only some of its keys, and a
// record whose key is missing altogether, as with TA02Data and TA04Data here. Both must leave the
// constructor's values in place instead of zeroing them.
TEST_F(EventRecordsTest, MissingKeysKeepTheConstructorDefaults) {
    const GameData data = Read(R"({"_id": "u-1", "TA03Data": {"loginDays": 5}, "TA01Data": {"signInIndex": 2},
                                   "specialEventData": {"posX": 1.5}})");
    // The text gives TA03Data only loginDays, so this true can come only from the constructor. A
    // reader that cleared the record first would give false.
    EXPECT_TRUE(data.TA03Data.isNewFeature);
    EXPECT_EQ(data.TA03Data.loginDays, 5);
    EXPECT_EQ(data.TA01Data.loginDays, 1);
    EXPECT_EQ(data.TA01Data.signInIndex, 2);
    // The default of -1 stands for no current event, as Reset also puts it back. It must survive
    // although the record itself is present in the text with another key.
    EXPECT_EQ(data.specialEventData.currentEventId, -1);
    EXPECT_FLOAT_EQ(data.specialEventData.posX, 1.5f);
    EXPECT_EQ(data.TA02Data.loginDays, 1);
    EXPECT_EQ(data.TA04Data.loginDays, 1);
    EXPECT_FALSE(data.TA04Data.battleEnemies.has_value());
}

// The default record written whole: every key, in field order, with its default.
TEST_F(EventRecordsTest, DefaultRecordsWriteEveryKeyInFieldOrder) {
    // Built by the constructor and not read from text, so the strings below show the defaults
    // themselves.
    const GameData data;
    // The expected texts are complete, so adding, renaming or moving a field in one of these
    // records means changing its string here too. Empty dictionaries and lists are written as {}
    // and [], the unset enemy team as null, an unset time as year 1 with offset +00:00, and a zero
    // float as plain 0.
    const struct {
        const char* record;
        std::string written;
        std::string expected;
    } cases[] = {
        {"TA01", Write(data.TA01Data),
         R"({"loginDays":1,"signInIndex":0,"hireCount":0,"progressDict":{},"rewardReceivedIds":[],)"
         R"("bossChallengeCompleted":false,"bossDifficulty":0,"bossAdditionDict":{},"storeBoughtCountDict":{},)"
         R"("packageBoughtCountDict":{}})"},
        {"TA02", Write(data.TA02Data),
         R"({"loginDays":1,"signInIndex":0,"hireCount":0,"totalRecharge":0,"progressDict":{},"rewardReceivedIds":[],)"
         R"("gainedWoodCount":0,"monsterInvadedCount":0,"monsterAliveCount":0,)"
         R"("fireFinishTime":"0001-01-01T00:00:00+00:00","fireRewardStage":0,"lastFireRewardStage":0,)"
         R"("fireRewardCanReceive":false,"challengeRewardCount":0,"bossAppeared":false,"maxWave":0,)"
         R"("rankingRewardReceived":false,"storeBoughtCountDict":{},"packageBoughtCountDict":{}})"},
        {"TA03", Write(data.TA03Data),
         R"({"loginDays":1,"signInIndex":0,"isNewFeature":true,"progressDict":{},"rewardReceivedIds":[],)"
         R"("storeBoughtCountDict":{},"packageBoughtCountDict":{},"travelRewardsReceivedDict":{},)"
         R"("travelUSTCReceivedIds":[]})"},
        {"TA04", Write(data.TA04Data),
         R"({"loginDays":1,"signInIndex":0,"progressDict":{},"rewardReceivedIds":[],"storeBoughtCountDict":{},)"
         R"("packageBoughtCountDict":{},"battleEnemies":null,"receivedSupportIds":[],"clearedBattleLevels":[]})"},
        {"SOA", Write(data.SOAData),
         R"({"hireRewardReceived":false,"hireProgressDict":{},"hireMissionReceivedIds":[],)"
         R"("serverTopProgressDict":{},"serverMissionReceivedIds":[],"packageBoughtCountDict":{},)"
         R"("rankingRewardReceivedDict":{},"collectCount":0,"totalRechargeDict":{},"receivedRebates":[]})"},
        {"MAF", Write(data.MAFData),
         R"({"exchangeCountDict":{},"receiveDatas":[],"shareCount":0,"moonCakeCount":0})"},
        {"activityCenter", Write(data.activityCenterData), R"({"challengedCount":0,"storeBoughtCountDict":{}})"},
        {"specialEvent", Write(data.specialEventData),
         R"({"currentEventId":-1,"receivedRewardsDict":{},"posX":0,"posY":0,"rotation":0,"memberHpDict":{},)"
         R"("monsterHpDict":{},"amplifications":[],"hiddenComponentIds":[],"repeatModeOn":false})"},
    };
    // The record's name goes into the failure message, and EXPECT lets the remaining records be
    // compared after one differs.
    for (const auto& c : cases) EXPECT_EQ(c.written, c.expected) << c.record;
}

// Enumerations are numbers in the text both as dictionary keys and as plain values. In TA01Data,
// "3" as an outer key gives 累计招募, while 3 as bossDifficulty gives 寒冬. Renumbering an enumerator
// would therefore give stored data another meaning.
TEST_F(EventRecordsTest, EnumerationKeysAreTheirNumbers) {
    const GameData data = Read(R"({"_id": "u-1",
        "TA01Data": {"progressDict": {"3": {"11001": 4}}, "bossAdditionDict": {"2": 50}, "bossDifficulty": 3},
        "TA02Data": {"progressDict": {"5": {"0": 600}}},
        "SOAData": {"totalRechargeDict": {"0": 6, "1": 30, "2": 98}, "rankingRewardReceivedDict": {"3": true},
                    "hireProgressDict": {"1": 7}}})");
    // Only the outer key is an enumeration. The inner one, 11001, is a plain integer key.
    EXPECT_EQ(data.TA01Data.progressDict.at(game::TA01MissionType::累计招募).at(11001), 4);
    EXPECT_EQ(data.TA01Data.bossAdditionDict.at(game::AttributeType::速度), 50);
    EXPECT_EQ(data.TA01Data.bossDifficulty, game::TA01BossDifficulty::寒冬);
    EXPECT_EQ(data.TA02Data.progressDict.at(game::TA02MissionType::累计充值).at(0), 600);
    using game::SOARebateConfig;
    // The three keys "0", "1" and "2" hold different amounts, so a swap of two rebate types would
    // show up.
    EXPECT_EQ(data.SOAData.totalRechargeDict.at(SOARebateConfig::RebateType::每日), 6);
    EXPECT_EQ(data.SOAData.totalRechargeDict.at(SOARebateConfig::RebateType::上半场), 30);
    EXPECT_EQ(data.SOAData.totalRechargeDict.at(SOARebateConfig::RebateType::下半场), 98);
    EXPECT_TRUE(data.SOAData.rankingRewardReceivedDict.at(game::SOAServerMissionType::时空穿越));
    EXPECT_EQ(data.SOAData.hireProgressDict.at(game::SOAHireMissionType::势如破竹), 7);
}

// Each record filled with values off its defaults reads back to the same text.
TEST_F(EventRecordsTest, EveryRecordRoundTrips) {
    // Each text has to be in the exact form the writer gives: fields in order, no spaces,
    // dictionary keys ascending. Otherwise the comparison fails even when the reading was right.
    // The floats, such as 12.25 and 90.75, are exact in binary, so no rounding can change their
    // digits. The fire time carries half a second and an offset of +08:00, and both must come
    // back.
    const std::string texts[] = {
        R"({"loginDays":3,"signInIndex":2,"hireCount":9,"progressDict":{"0":{"11001":5},"3":{"0":2}},)"
        R"("rewardReceivedIds":[1,4],"bossChallengeCompleted":true,"bossDifficulty":2,"bossAdditionDict":{"5":10},)"
        R"("storeBoughtCountDict":{"1":2},"packageBoughtCountDict":{"0":1,"2":3}})",
        R"({"loginDays":2,"signInIndex":1,"hireCount":4,"totalRecharge":328,"progressDict":{"1":{"7":3}},)"
        R"("rewardReceivedIds":[8],"gainedWoodCount":40,"monsterInvadedCount":2,"monsterAliveCount":1,)"
        R"("fireFinishTime":"2024-09-01T23:00:00.5+08:00","fireRewardStage":3,"lastFireRewardStage":2,)"
        R"("fireRewardCanReceive":true,"challengeRewardCount":4,"bossAppeared":true,"maxWave":17,)"
        R"("rankingRewardReceived":true,"storeBoughtCountDict":{"3":1},"packageBoughtCountDict":{"1":1}})",
        R"({"loginDays":4,"signInIndex":4,"isNewFeature":false,"progressDict":{"12":6},"rewardReceivedIds":[2],)"
        R"("storeBoughtCountDict":{"0":5},"packageBoughtCountDict":{"2":1},"travelRewardsReceivedDict":{"3":[0,2]},)"
        R"("travelUSTCReceivedIds":[11,12]})",
        R"({"loginDays":5,"signInIndex":3,"progressDict":{"1":2},"rewardReceivedIds":[3],"storeBoughtCountDict":{},)"
        R"("packageBoughtCountDict":{"0":2},"battleEnemies":null,"receivedSupportIds":["f-1","f-2"],)"
        R"("clearedBattleLevels":[0,1]})",
        R"({"hireRewardReceived":true,"hireProgressDict":{"2":3},"hireMissionReceivedIds":[1],)"
        R"("serverTopProgressDict":{"0":40},"serverMissionReceivedIds":[2],"packageBoughtCountDict":{"1":1},)"
        R"("rankingRewardReceivedDict":{"1":true},"collectCount":100,"totalRechargeDict":{"1":30},"receivedRebates":[5]})",
        R"({"exchangeCountDict":{"2":1},"receiveDatas":[{"username":"李四","moonCakeId":409033}],"shareCount":3,)"
        R"("moonCakeCount":35})",
        R"({"challengedCount":2,"storeBoughtCountDict":{"4":1}})",
        R"({"currentEventId":3,"receivedRewardsDict":{"3":[0,1]},"posX":12.25,"posY":-3.5,"rotation":90.75,)"
        R"("memberHpDict":{"m-1":40},"monsterHpDict":{"2":{"0":55}},"amplifications":[4,1],)"
        R"("hiddenComponentIds":["box-1"],"repeatModeOn":true})",
    };
    // The record types differ, so each is wrapped in a function from text to text, which lets one
    // loop run them all. The order must match the texts above: entry 0 reads the TA01 text, entry
    // 7 the special event's.
    const std::function<std::string(const std::string&)> roundTrips[] = {
        [](const std::string& t) { return Write(ReadRecord<game::TimedActivity01Data>(t)); },
        [](const std::string& t) { return Write(ReadRecord<game::TimedActivity02Data>(t)); },
        [](const std::string& t) { return Write(ReadRecord<game::TA03Data>(t)); },
        [](const std::string& t) { return Write(ReadRecord<game::TA04Data>(t)); },
        [](const std::string& t) { return Write(ReadRecord<game::SOAData>(t)); },
        [](const std::string& t) { return Write(ReadRecord<game::MAFData>(t)); },
        [](const std::string& t) { return Write(ReadRecord<game::ActivityCenterData>(t)); },
        [](const std::string& t) { return Write(ReadRecord<game::SpecialEventData>(t)); },
    };
    // The index is bounded by the number of texts alone, so a new text needs its function at the
    // same position.
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(roundTrips[i](texts[i]), texts[i]) << "record " << i;
}

// A null in the list of enemies is an empty slot and must not be dropped, or e-3 would move from
// slot 2 to slot 1.
TEST_F(EventRecordsTest, TravelEnemiesKeepTheirSlotsAndTheOffsetOfTheFireTimeStays) {
    const GameData data = Read(R"({"_id": "u-1",
        "TA04Data": {"battleEnemies": [{"uuid": "e-1", "id": 11001, "level": 200}, null, {"uuid": "e-3"}]},
        "TA02Data": {"fireFinishTime": "2024-09-01T23:00:00+08:00"}})");
    ASSERT_TRUE(data.TA04Data.battleEnemies.has_value());
    const game::CharacterTeam& enemies = *data.TA04Data.battleEnemies;
    // An ASSERT, because the lines below dereference both slots.
    ASSERT_TRUE(enemies[0] && enemies[2]);
    EXPECT_EQ(enemies[0]->uuid, "e-1");
    EXPECT_EQ(enemies[0]->level, 200);
    EXPECT_EQ(enemies[1], nullptr);
    EXPECT_EQ(enemies[2]->uuid, "e-3");
    // The list in the text has three entries. Slots beyond it can still be asked for and are
    // empty.
    EXPECT_EQ(enemies[5], nullptr);
    // An offset of +08:00 is 8 * 60 = 480 minutes. It is kept with the time, so the hour stays the
    // 23 that was written.
    EXPECT_EQ(data.TA02Data.fireFinishTime.OffsetMinutes(), 480);
    EXPECT_EQ(data.TA02Data.fireFinishTime.Hour(), 23);
    // Equality compares the moment and not the clock reading: 23:00 at +08:00 is the same moment
    // as 15:00 without an offset.
    EXPECT_EQ(data.TA02Data.fireFinishTime, engine::text::DateTime::FromDate(2024, 9, 1, 15, 0, 0));
    const std::string written = Write(data.TA04Data);
    // Only the start of each enemy is searched for, since a character is written with further keys
    // after its uuid.
    EXPECT_NE(written.find(R"("battleEnemies":[{"uuid":"e-1")"), std::string::npos);
    EXPECT_NE(written.find(R"(,null,{"uuid":"e-3")"), std::string::npos);
}

TEST_F(EventRecordsTest, BadDateTimesAreRefusedWithTheirText) {
    // In turn: a month 13, a space where the T belongs, a bare number instead of a string, and a
    // time whose offset would put it before year 1, as midnight of the first day less 8 hours
    // falls on the day before.
    for (const char* bad : {R"("2024-13-01T00:00:00+08:00")", R"("2024-09-01 23:00:00")", R"(12)",
                            R"("0001-01-01T00:00:00+08:00")"}) {
        std::string error;
        game::TimedActivity02Data record;
        const std::string text = std::string(R"({"fireFinishTime":)") + bad + "}";
        EXPECT_FALSE(engine::json::FromJsonInto(text, record, error, game::JsonDefaults::Settings())) << bad;
        // The message has to name the key that failed; the rest of its wording is left open.
        EXPECT_NE(error.find("fireFinishTime"), std::string::npos) << error;
    }
}

// Sets only the event and the index, the two values that tell the rows of these tables apart.
std::shared_ptr<game::SpecialEventRewardConfig> Row(int eventId, int index) {
    auto row = std::make_shared<game::SpecialEventRewardConfig>();
    row->eventId = eventId;
    row->index = index;
    return row;
}

TEST_F(EventRecordsTest, AllRewardReceivedNeedsEveryRowTaken) {
    game::SpecialEventData data;
    // Event 1 has taken rewards 0 and 2, event 2 has a list with nothing in it, and event 3 has no
    // entry at all.
    data.receivedRewardsDict = {{1, {0, 2}}, {2, {}}};
    // Rows are matched by index and not by number: event 1 has taken two rewards, yet a table with
    // its rows 0 and 1 is not complete, because 1 is missing. An empty table has nothing left to
    // take and gives true.
    const struct {
        const char* name;
        std::vector<std::shared_ptr<game::SpecialEventRewardConfig>> table;
        bool expected;
    } cases[] = {
        {"empty table", {}, true},
        {"every row taken", {Row(1, 0), Row(1, 2)}, true},
        {"an index not taken", {Row(1, 0), Row(1, 1)}, false},
        {"an event without a list", {Row(3, 0)}, false},
        {"an event with an empty list", {Row(2, 0)}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(data.allRewardReceived(c.table), c.expected) << c.name;
}

TEST_F(EventRecordsTest, ResetKeepsTheRewardsTakenAndTheRepeatMode) {
    // Every field starts off its default, so one that Reset forgot would show in the text below.
    game::SpecialEventData data = ReadRecord<game::SpecialEventData>(
        R"({"currentEventId":3,"receivedRewardsDict":{"3":[0,1]},"posX":12.25,"posY":-3.5,"rotation":90.75,)"
        R"("memberHpDict":{"m-1":40},"monsterHpDict":{"2":{"0":55}},"amplifications":[4,1],)"
        R"("hiddenComponentIds":["box-1"],"repeatModeOn":true})");
    data.Reset();
    // The rewards of event 3 stay listed under its key although the current event is back at -1.
    // The whole text is compared, so a new field also needs a decision on whether Reset clears it.
    EXPECT_EQ(Write(data),
              R"({"currentEventId":-1,"receivedRewardsDict":{"3":[0,1]},"posX":0,"posY":0,"rotation":0,)"
              R"("memberHpDict":{},"monsterHpDict":{},"amplifications":[],"hiddenComponentIds":[],"repeatModeOn":true})");
}

}  // namespace
