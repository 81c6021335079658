// The mission sinks of the four timed events against the local backend: what each changes locally,
// what it reports, when it raises its event, and what it does outside the event's dates.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleUnit.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

using game::TA01MissionType;
using game::TA02MissionType;
using game::TA03MissionType;
using game::TA04MissionType;
using game::TA04MissionConfig;

// A mission id joins a target or type key with the mission's threshold, and the rows pin the
// numbers for the four events. The third value of each config, such as 10 or 20, does not show up
// in its id.
TEST(EventMissionIdsTest, IdsAndKeysFollowTheTargetLists) {
    const game::TA01MissionConfig kills{TA01MissionType::累计破敌, 50, 10};
    EXPECT_EQ(kills.CalculateID(81001), 220050);
    // A member outside the target list gets the same id as -1. For this mission the listed member
    // 81001 adds 200000 to the bare 20050.
    EXPECT_EQ(kills.CalculateID(12345), kills.CalculateID(-1));
    EXPECT_EQ(kills.CalculateID(-1), 20050);
    const game::TA02MissionConfig promotion{TA02MissionType::队员进阶, 5, 20};
    EXPECT_EQ(promotion.CalculateID(91001), 240005);
    const game::TA03MissionConfig ta03{TA03MissionType::队员进阶, 7, 40};
    EXPECT_EQ(game::TA03MissionConfig::CalculateKey(TA03MissionType::队员进阶, 20008), 32);
    // The TA03 id is the key times 100000 plus the threshold: 32 * 100000 + 7 = 3200007.
    EXPECT_EQ(ta03.CalculateID(20008), 3200007);
    EXPECT_EQ(game::TA03MissionConfig::CalculateKey(TA03MissionType::车辆升级, -1), 10);
    // TA04 keys put the type in the hundreds. A daily counter adds 10 (810 against 800), and a
    // listed member adds its place counted from one, so 11001, which is reported as memberIndex 2,
    // gives 303. With member -1 the last digit stays 0.
    const struct {
        TA04MissionType type;
        int member;
        bool daily;
        int key;
    } keys[] = {{TA04MissionType::最高积分, -1, true, 810},
                {TA04MissionType::最高积分, -1, false, 800},
                {TA04MissionType::队员进阶, 11001, false, 303},
                {TA04MissionType::队员进阶, 40008, false, 301},
                {TA04MissionType::好友获力, -1, false, 700}};
    for (const auto& k : keys) EXPECT_EQ(TA04MissionConfig::CalculateKey(k.type, k.member, k.daily), k.key);
    const TA04MissionConfig dailyBest{TA04MissionType::最高积分, 500, 10, true};
    // The daily key 810 times 100000 plus the threshold 500 gives 81000500, so a daily mission
    // cannot share an id with the all-time one of the same threshold, whose key is 800.
    EXPECT_EQ(dailyBest.CalculateID(-1), 81000500);
}

// Loads the event entries on top of the event world and counts how often each mission page raises
// its status event. Tests call the static sinks directly, compare the local counters at once, then
// use Settle before they look at what the backend was sent.
class EventMissionSinksTest : public eventtest::EventWorldTest {
protected:
    // The base set-up comes first because the entries are loaded into the world it builds. Entries
    // are loaded with the default dates, so a test starts inside the event unless it moves the
    // clock.
    void SetUp() override {
        EventWorldTest::SetUp();
        LoadEntries();
        // The listeners write into this fixture through the captured pointer, so their
        // subscriptions are kept as a member of the same fixture. The slot in raised is the
        // event's number less one.
        m_Listeners.push_back(game::TA01MissionPage::OnMissionStatusChanged.AddListener([this](auto) { ++raised[0]; }));
        m_Listeners.push_back(game::TA02MissionPage::OnMissionStatusChanged.AddListener([this](auto) { ++raised[1]; }));
        m_Listeners.push_back(game::TA03MissionPage::OnMissionStatusChanged.AddListener([this](auto) { ++raised[2]; }));
        m_Listeners.push_back(game::TA04MissionPage::OnMissionStatusChanged.AddListener([this](auto) { ++raised[3]; }));
    }
    game::GameData& Data() { return *game::GameData::current; }
    // Builds a unit with nothing but a character id set, which is what the kill sink needs to pick
    // the members it counts.
    game::BattleUnit* Unit(int characterId) {
        auto* unit = engine::GameObject::Create("Unit" + std::to_string(characterId))->AddComponent<game::BattleUnit>();
        unit->characterData = std::make_shared<game::CharacterData>();
        unit->characterData->id = characterId;
        return unit;
    }
    // Returns a reference into the live dictionary, so a test can seed a counter and read it
    // through the same call. Reading a missing key creates it at zero, so this must not be used to
    // prove that a key is absent.
    int& TA04Counter(TA04MissionType type, int member, bool daily = false) {
        return Data().TA04Data.progressDict[TA04MissionConfig::CalculateKey(type, member, daily)];
    }

    // Indexed 0 to 3 for TA01 to TA04; TimingCase::eventIndex uses the same order.
    int raised[4] = {};

private:
    std::vector<engine::Subscription> m_Listeners;
};

TEST_F(EventMissionSinksTest, KillsAreCountedAtOnceAndAFlushReportsThemInTheOrderCounted) {
    // The null slot and member 10001, who is no target of this mission, must both be skipped
    // without stopping the count for the members around them.
    const std::vector<game::BattleUnit*> team{Unit(60008), nullptr, Unit(10001), Unit(41001)};
    for (int i = 0; i < 3; ++i) game::TA01MissionPage::RecordMonsterKilled(team);
    // The reference stays bound to the live counters, so the check after the flush sees any change
    // the flush made.
    auto& kills = Data().TA01Data.progressDict[TA01MissionType::累计破敌];
    EXPECT_EQ(kills[60008], 3);
    EXPECT_EQ(kills[41001], 3);
    // Uses contains because the index operator would insert the very entry that must be missing.
    EXPECT_FALSE(kills.contains(10001));
    // Pending kills are merged per member and keep the order in which members were first counted:
    // three calls give two entries of 3, not six entries of 1.
    const std::vector<std::pair<int, int>> pending{{60008, 3}, {41001, 3}};
    EXPECT_EQ(game::TA01MissionPage::pendingKills(), pending);
    // The event is raised once per recorded kill, not once per counted member: three calls with
    // two targets each give 3, not 6.
    EXPECT_EQ(raised[0], 3);

    game::TA01MissionPage::ApplyMonsterKilled();
    // The flush empties the pending list as it sends, before an answer has come, so a second flush
    // in between would have nothing to send twice.
    EXPECT_TRUE(game::TA01MissionPage::pendingKills().empty());
    ASSERT_TRUE(Settle());
    const std::vector<std::string> expected{
        R"({"command":"timedActivity01","operation":"modifyMission","missionType":1,"memberId":60008,"value":3})",
        R"({"command":"timedActivity01","operation":"modifyMission","missionType":1,"memberId":41001,"value":3})"};
    EXPECT_EQ(Reports("timedActivity01"), expected);
    EXPECT_EQ(kills[60008], 3) << "the flush does not count again";
    // The three raises from counting plus one for each of the two accepted reports.
    EXPECT_EQ(raised[0], 5);
}

// Counting and reporting are separate: a refusal leaves the local counter alone and puts the kills
// back on the pending list. Two kills are refused, a third is added, and the next flush reports 3
// in one message.
TEST_F(EventMissionSinksTest, ARefusedFlushKeepsTheKillsPendingForTheNextOne) {
    game::TA01MissionPage::RecordMonsterKilled({Unit(81001)});
    game::TA01MissionPage::RecordMonsterKilled({Unit(81001)});
    RefuseReports("服务器繁忙");
    game::TA01MissionPage::ApplyMonsterKilled();
    // The toast carries the backend's refusal text, so seeing it proves that the refusal reached
    // the client before the pending list is checked.
    ASSERT_TRUE(Until([] { return HintShown("服务器繁忙"); }));
    ASSERT_TRUE(Settle());
    const std::vector<std::pair<int, int>> pending{{81001, 2}};
    EXPECT_EQ(game::TA01MissionPage::pendingKills(), pending);
    EXPECT_EQ(Data().TA01Data.progressDict[TA01MissionType::累计破敌][81001], 2) << "counted once";

    AcceptReports();
    game::TA01MissionPage::RecordMonsterKilled({Unit(81001)});
    game::TA01MissionPage::ApplyMonsterKilled();
    ASSERT_TRUE(Settle());
    // The refused request is in the list too, so the retry is the second entry, at index 1.
    ASSERT_EQ(Reports("timedActivity01").size(), 2u);
    EXPECT_NE(Reports("timedActivity01")[1].find(R"("memberId":81001,"value":3)"), std::string::npos);
    EXPECT_TRUE(game::TA01MissionPage::pendingKills().empty());
    EXPECT_EQ(Data().TA01Data.progressDict[TA01MissionType::累计破敌][81001], 3);
}

// For these two types the local counter is a maximum, so 30 does not replace 35 and 12 does not
// replace 15. The report still carries the value passed in, not the one kept, and the event is
// raised even though nothing changed locally.
TEST_F(EventMissionSinksTest, MaximaAreKeptLocallyAndTheReportIsStillSent) {
    Data().TA01Data.progressDict[TA01MissionType::等级提升][60008] = 35;
    Data().TA02Data.progressDict[TA02MissionType::强者之战][-1] = 15;
    // With two arguments the first is the member and the second the value. The TA02 call below
    // passes the value alone and is reported with member -1.
    game::TA01MissionPage::ModifyMission(TA01MissionType::等级提升, {60008, 30});
    game::TA02MissionPage::ModifyMission(TA02MissionType::强者之战, {12});
    EXPECT_EQ(Data().TA01Data.progressDict[TA01MissionType::等级提升][60008], 35);
    EXPECT_EQ(Data().TA02Data.progressDict[TA02MissionType::强者之战][-1], 15);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Reports("timedActivity01"), std::vector<std::string>{
        R"({"command":"timedActivity01","operation":"modifyMission","missionType":0,"memberId":60008,"value":30})"});
    EXPECT_EQ(Reports("timedActivity02"), std::vector<std::string>{
        R"({"command":"timedActivity02","operation":"modifyMission","missionType":2,"memberId":-1,"value":12})"});
    EXPECT_EQ(raised[0], 1);
    EXPECT_EQ(raised[1], 1);
}

// Recharge amounts add up instead of replacing each other: 30 and then 6 make 36 in TA03. They
// stay on the client, so there is no request whose answer could raise the event.
TEST_F(EventMissionSinksTest, RechargeTotalsGrowLocallyAndAreNeitherSentNorRaised) {
    game::TA02MissionPage::ModifyMission(TA02MissionType::累计充值, {30});
    game::TA03MissionPage::ModifyMission(TA03MissionType::累计充值, 30);
    game::TA03MissionPage::ModifyMission(TA03MissionType::累计充值, 6);
    game::TA04MissionPage::ModifyMission(TA04MissionType::累计充值, 30);
    // TA02 keeps this total in a field of its own, while TA03 and TA04 keep theirs in the progress
    // dictionary under the key of the type.
    EXPECT_EQ(Data().TA02Data.totalRecharge, 30);
    EXPECT_EQ(Data().TA03Data.progressDict[game::TA03MissionConfig::CalculateKey(TA03MissionType::累计充值, -1)], 36);
    EXPECT_EQ(TA04Counter(TA04MissionType::累计充值, -1), 30);
    ASSERT_TRUE(Settle());
    for (const char* command : {"timedActivity02", "ta03", "ta04"}) EXPECT_TRUE(Reports(command).empty()) << command;
    EXPECT_EQ(raised[1] + raised[2] + raised[3], 0);
}

TEST_F(EventMissionSinksTest, ReportsThatWouldNotRaiseACounterAreDropped) {
    // Seeds the counter with the same value that is reported next: 20 against 20 is no gain, so
    // nothing is sent.
    Data().TA03Data.progressDict[game::TA03MissionConfig::CalculateKey(TA03MissionType::车辆升级, -1)] = 20;
    game::TA03MissionPage::ModifyMission(TA03MissionType::车辆升级, 20);
    game::TA04MissionPage::ModifyMission(TA04MissionType::队员进阶, 6, {11001});  // no row of threshold 6
    game::TA04MissionPage::ModifyMission(TA04MissionType::队员进阶, 7, {12345});  // no target member
    // A member mission with an empty member list has no counter to raise.
    game::TA03MissionPage::ModifyMission(TA03MissionType::队员进阶, 7, {});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Reports("ta03").empty());
    EXPECT_TRUE(Reports("ta04").empty());

    // The same type with a listed member and an existing threshold does go out, which shows that
    // the calls above were dropped for their arguments. The report carries the member's place in
    // the target list, 2, instead of the id 11001.
    game::TA04MissionPage::ModifyMission(TA04MissionType::队员进阶, 7, {11001});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Reports("ta04"), std::vector<std::string>{
        R"({"command":"ta04","operation":"modifyMission","missionType":2,"value":7,"memberIndex":2})"});
    EXPECT_EQ(TA04Counter(TA04MissionType::队员进阶, 11001), 7);
    EXPECT_EQ(raised[3], 1);
}

// One report serves two counters, and each keeps its own maximum. A score of 480 beats the daily
// 300 but not the all-time 900, so only the daily one moves.
TEST_F(EventMissionSinksTest, TheBestScoreIsKeptAsADailyAndAnAllTimeBest) {
    TA04Counter(TA04MissionType::最高积分, -1, true) = 300;
    TA04Counter(TA04MissionType::最高积分, -1) = 900;
    game::TA04MissionPage::ModifyMission(TA04MissionType::最高积分, 480);
    EXPECT_EQ(TA04Counter(TA04MissionType::最高积分, -1, true), 300) << "changed only after the answer";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Reports("ta04"), std::vector<std::string>{
        R"({"command":"ta04","operation":"modifyMission","missionType":7,"value":480})"});
    EXPECT_EQ(TA04Counter(TA04MissionType::最高积分, -1, true), 480);
    EXPECT_EQ(TA04Counter(TA04MissionType::最高积分, -1), 900);
}

// Each event's counter, and a report that raises it by 1.
struct TimingCase {
    const char* name;
    const char* command;
    bool changedBefore;  // TA01 and TA02 change before the request and keep it
    // Plain function pointers, so the lambdas in the table cannot capture. They look up the live
    // data when called, since the table is built before a test has set up its world.
    void (*report)();
    int (*counter)();
    // Slot in the fixture's raised array.
    int eventIndex;
};

// Runs the same checks for the four events, with the fixture's listeners and backend helpers at
// hand.
class EventMissionTimingTest : public EventMissionSinksTest, public ::testing::WithParamInterface<TimingCase> {};

// TA01 counts hires in a field outside the progress dictionary, so reading it leaves that
// dictionary untouched.
int TA01Hires() { return game::GameData::current->TA01Data.hireCount; }
// Member -1 holds the progress of missions that are not tied to a member.
int TA02Fuel() { return game::GameData::current->TA02Data.progressDict[TA02MissionType::众人拾柴][-1]; }
int TA03Research() {
    return game::GameData::current->TA03Data.progressDict[game::TA03MissionConfig::CalculateKey(TA03MissionType::核心研发, -1)];
}
int TA04Wins() {
    return game::GameData::current->TA04Data.progressDict[TA04MissionConfig::CalculateKey(TA04MissionType::异元入侵, -1, false)];
}

// Sends a refused report and then an accepted one. TA01 and TA02 go 0, 1, 2 because they keep the
// change made before the request; TA03 and TA04 go 0, 0, 1 because they wait for success. In both
// groups the event is raised only for the accepted report.
TEST_P(EventMissionTimingTest, TheCounterChangesByTheEventsRuleAndARefusalToastsTheBackendsText) {
    const TimingCase& c = GetParam();
    RefuseReports("任务数据异常");
    c.report();
    EXPECT_EQ(c.counter(), c.changedBefore ? 1 : 0);
    ASSERT_TRUE(Until([] { return HintShown("任务数据异常"); }));
    ASSERT_TRUE(Settle());
    // Checked again after the answer, since a rollback or a late change would show only now.
    EXPECT_EQ(c.counter(), c.changedBefore ? 1 : 0);
    EXPECT_EQ(raised[c.eventIndex], 0);

    AcceptReports();
    c.report();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(c.counter(), c.changedBefore ? 2 : 1);
    EXPECT_EQ(raised[c.eventIndex], 1);
    EXPECT_EQ(Reports(c.command).size(), 2u);
}

// Tries the smallest step outside either end of the event and a moment twelve hours after it, then
// checks that no counter, request or pending kill came of it.
TEST_P(EventMissionTimingTest, OutsideTheDatesTheSinkDoesNothing) {
    const TimingCase& c = GetParam();
    for (const eventtest::DateTime& now :
         {eventtest::EVENT_START - eventtest::TimeSpan(1), eventtest::EVENT_END + eventtest::TimeSpan(1),
          eventtest::EVENT_END + eventtest::TimeSpan(12, 0, 0)}) {
        SetNow(now);
        c.report();
    }
    // Kills enter through a sink of their own, so the date check there is tested separately, with
    // the clock still twelve hours past the end.
    game::TA01MissionPage::RecordMonsterKilled({Unit(60008)});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(c.counter(), 0);
    EXPECT_TRUE(Reports(c.command).empty());
    EXPECT_TRUE(game::TA01MissionPage::pendingKills().empty());
    // This holds only because nothing in the test has read this dictionary by index, which would
    // have added a key.
    EXPECT_TRUE(Data().TA01Data.progressDict.empty());
}

// The last argument turns the case name into the test's suffix, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, EventMissionTimingTest,
    ::testing::Values(
        TimingCase{"TA01", "timedActivity01", true, [] { game::TA01MissionPage::ModifyMission(TA01MissionType::累计招募, {1}); },
                   TA01Hires, 0},
        TimingCase{"TA02", "timedActivity02", true, [] { game::TA02MissionPage::ModifyMission(TA02MissionType::众人拾柴, {1}); },
                   TA02Fuel, 1},
        TimingCase{"TA03", "ta03", false, [] { game::TA03MissionPage::ModifyMission(TA03MissionType::核心研发, 1); },
                   TA03Research, 2},
        TimingCase{"TA04", "ta04", false, [] { game::TA04MissionPage::ModifyMission(TA04MissionType::异元入侵, 1); },
                   TA04Wins, 3}),
    [](const ::testing::TestParamInfo<TimingCase>& param) { return std::string(param.param.name); });

// The forced variant may lower a counter, here from 7 to 0, where the normal sink would drop a
// value that is no gain. It still waits for the backend's success before it writes, and it does
// not raise the event.
TEST_F(EventMissionSinksTest, AForcedCounterIsOverwrittenAfterSuccessWithoutTheEvent) {
    TA04Counter(TA04MissionType::队员进阶, 11001) = 7;
    game::TA04MissionPage::ModifyMissionForcibly(TA04MissionType::队员进阶, 0, {11001});
    EXPECT_EQ(TA04Counter(TA04MissionType::队员进阶, 11001), 7);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Reports("ta04"), std::vector<std::string>{
        R"({"command":"ta04","operation":"modifyMission","missionType":2,"value":0,"memberIndex":2})"});
    EXPECT_EQ(TA04Counter(TA04MissionType::队员进阶, 11001), 0);
    EXPECT_EQ(raised[3], 0);
}

}  // namespace
