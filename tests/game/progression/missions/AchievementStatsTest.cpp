// The statistics' rules and uploads, the current values read from elsewhere and the record time of
// a storm damage, against a backend that answers each upload.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::AchievementManager;
using game::BigInteger;
using game::StatType;

// Answers both calls a statistic can cause and counts the change notifications. Tests set a
// starting value through Stats(), report with ModifyStat, then compare the local value with the
// recorded calls.
class AchievementStatsTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        Answer("data", "modifyStatData", [](const backend::CallContext&) { return Ok(R"("")"); });
        Answer("data", "reachRecordTime", [](const backend::CallContext&) { return Ok(R"("2026-03-01T10:00:00+08:00")"); });
        // The listener captures this, so its subscription is kept as a member of the same fixture.
        m_Changed = AchievementManager::OnStatChanged.AddListener([this] { ++changed; });
    }
    // Returns a reference into the current game data, so assigning through it sets the value a
    // report starts from.
    static game::StatData& Stats() { return game::GameData::current->statData; }
    // Waits for the uploads of a report and of a marker reported after it; the marker's upload
    // arriving means an upload of the report would have been sent before it.
    std::vector<std::string> UploadsOf(std::size_t expected) {
        // The marker makes the absence of an upload testable without a fixed delay. Its own upload
        // is always awaited, hence expected + 1 below: with 0 expected the wait ends at one call,
        // with 1 at two.
        AchievementManager::ModifyStat(StatType::技能实验室提升等级次数, 7);
        EXPECT_TRUE(Until([this, expected] { return Calls("modifyStatData").size() >= expected + 1; }));
        std::vector<std::string> uploads;
        // The marker is recognised by its key together with the value 7, so a test must not report
        // that same pair itself.
        for (const std::string& call : Calls("modifyStatData"))
            if (call.find(R"("key":"skillLabelLevelUpCount","value":7,)") == std::string::npos) uploads.push_back(call);
        return uploads;
    }
    // Number of OnStatChanged notifications since SetUp.
    int changed = 0;

private:
    engine::Subscription m_Changed;
};

// One row of the table below: the state before the report, the reported value, and what must be
// kept and sent.
struct StatCase {
    const char* id;
    StatType type;
    // Sets the starting state; null leaves the fresh game data as it is.
    std::function<void(game::GameData&)> prepare;
    BigInteger value;
    BigInteger current;  // GetCurrentStatValue after the report
    const char* upload;  // the record sent, or null for none
};

class AchievementStatCases : public AchievementStatsTest, public ::testing::WithParamInterface<StatCase> {};

// Two kinds of upload appear. A sum sends only the amount added with override false: 100 gold plus
// 500 keeps 600 and sends 500. A maximum sends the new value with override true: 2000 over 1000
// keeps and sends 2000.
TEST_P(AchievementStatCases, EachStatisticKeepsAndUploadsByItsRule) {
    const StatCase& c = GetParam();
    if (c.prepare) c.prepare(*game::GameData::current);
    AchievementManager::ModifyStat(c.type, c.value);
    // The notification comes once for every row, even where the report is ignored or does not beat
    // the maximum. It is checked before UploadsOf, because the marker there is a ModifyStat call
    // too.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(AchievementManager::GetCurrentStatValue(c.type), c.current);
    const std::vector<std::string> uploads = UploadsOf(c.upload ? 1 : 0);
    if (!c.upload) {
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(uploads.empty()) << uploads.front();
        return;
    }
    // An assertion rather than an expectation, since the next line reads element 0.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0], c.upload);
}

// Larger than 32 bits can hold, signed or unsigned, so a narrowed value would show.
const BigInteger BIG_DAMAGE = BigInteger(5000000000LL);

// Some rows are read from elsewhere, so the reported 9 is dropped: a portal level of 3 stays 3,
// and a cold area entry of {4, 1} gives 3. A kill count of 1 << 40 does not fit an int; it adds 0,
// yet an upload with value 0 still goes out. The storm damage row expects a current value of 0
// although the record rises; the stored maximum is checked in a test of its own. Gold, power and
// storm damage travel as quoted text, the counts as plain numbers.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, AchievementStatCases,
    ::testing::Values(
        StatCase{"GoldAddsAsText", StatType::累计获得金币, [](auto& d) { d.statData.totalGold = 100; }, 500, 600,
                 R"({"command":"modifyStatData","key":"totalGold","value":"500","override":false})"},
        StatCase{"BadgesStayLocal", StatType::累计获得雪狐徽章, [](auto& d) { d.statData.totalSnowFoxBadge = 5; }, 10, 15, nullptr},
        StatCase{"HigherPowerRaises", StatType::最高队员战斗力, [](auto& d) { d.statData.maxMemberCE = 1000; }, 2000, 2000,
                 R"({"command":"modifyStatData","key":"maxMemberCE","value":"2000","override":true})"},
        StatCase{"LowerPowerSendsNothing", StatType::最高队员战斗力, [](auto& d) { d.statData.maxMemberCE = 1000; }, 900,
                 1000, nullptr},
        StatCase{"MoreMembersRaiseAsNumber", StatType::最大队员数量, [](auto& d) { d.statData.maxMemberCount = 5; }, 8, 8,
                 R"({"command":"modifyStatData","key":"maxMemberCount","value":8,"override":true})"},
        StatCase{"EqualMembersSendNothing", StatType::最大队员数量, [](auto& d) { d.statData.maxMemberCount = 8; }, 8, 8, nullptr},
        StatCase{"KillsAdd", StatType::累计击杀怪物数, [](auto& d) { d.statData.totalMonsterKilled = 1; }, 3, 4,
                 R"({"command":"modifyStatData","key":"totalMonsterKilled","value":3,"override":false})"},
        StatCase{"KillsPastInt32CountNothing", StatType::累计击杀怪物数, [](auto& d) { d.statData.totalMonsterKilled = 1; },
                 BigInteger(1) << 40, 1, R"({"command":"modifyStatData","key":"totalMonsterKilled","value":0,"override":false})"},
        StatCase{"BossesAdd", StatType::累计击杀BOSS数, nullptr, 2, 2,
                 R"({"command":"modifyStatData","key":"totalBossKilled","value":2,"override":false})"},
        StatCase{"LoginDaysAreIgnored", StatType::累计登录天数, [](auto& d) { d.statData.totalLoginDays = 4; }, 9, 4, nullptr},
        StatCase{"EquipmentAdds", StatType::累计制造装备数量, [](auto& d) { d.statData.totalEquipmentCreated = 1; }, 1, 2,
                 R"({"command":"modifyStatData","key":"totalEquipmentCreated","value":1,"override":false})"},
        StatCase{"PortalLevelIsRead", StatType::时空门等级, [](auto& d) { d.spaceTimeLevel = 3; }, 9, 3, nullptr},
        StatCase{"ColdAreaIsRead", StatType::通过极寒区域,
                 [](auto& d) { d.flags.edgeZoneProgressDict[game::EdgeZoneType::极寒区域] = {4, 1}; }, 9, 3, nullptr},
        StatCase{"CommanderLevelIsRead", StatType::指挥官等级, [](auto&) { game::DataBridge::commanderLevel.SetValue(6); }, 9,
                 6, nullptr},
        StatCase{"ChaptersAreRead", StatType::通关章节, [](auto& d) { d.topChapter = 3; d.topLevel = 20; }, 9, 3, nullptr},
        StatCase{"ArenaLevelIsRead", StatType::竞技等级, [](auto&) { game::DataBridge::arenaExp.SetValue(26); }, 9, 85, nullptr},
        StatCase{"HiresStayLocal", StatType::累计招募次数, [](auto& d) { d.statData.totalHireCount = 2; }, 3, 5, nullptr},
        StatCase{"LimitedHiresStayLocal", StatType::累计限定招募次数, nullptr, 1, 1, nullptr},
        StatCase{"StormDamageRaisesAsText", StatType::最高时空风暴伤害, [](auto& d) { d.statData.maxSTSDamage = 10; },
                 BIG_DAMAGE, 0, R"({"command":"modifyStatData","key":"maxSTSDamage","value":"5000000000","override":true})"}),
    [](const ::testing::TestParamInfo<StatCase>& p) { return std::string(p.param.id); });

// 800 is below the stored 900, so the report must cause neither call.
TEST_F(AchievementStatsTest, ALowerStormDamageKeepsTheMaximumAndAsksNoTime) {
    Stats().maxSTSDamage = 900;
    AchievementManager::ModifyStat(StatType::最高时空风暴伤害, 800);
    EXPECT_EQ(Stats().maxSTSDamage, 900u);
    EXPECT_TRUE(UploadsOf(0).empty());
    // Asked after UploadsOf, whose wait gives a mistaken request time to arrive.
    EXPECT_TRUE(Calls("reachRecordTime").empty());
}

TEST_F(AchievementStatsTest, AStormRecordStoresTheTimeTheServerAnswers) {
    Stats().maxSTSDamage = 10;
    AchievementManager::ModifyStat(StatType::最高时空风暴伤害, BIG_DAMAGE);
    // The maximum is raised at once, before the server has answered with the time.
    EXPECT_EQ(Stats().maxSTSDamage, 5000000000u);
    // The time arrives with a later answer, and at() below would throw if the key were absent.
    ASSERT_TRUE(Until([] { return Stats().recordReachingTimeDict.contains("maxSTSDamage"); }));
    EXPECT_EQ(Calls("reachRecordTime"), std::vector<std::string>{R"({"command":"reachRecordTime","recordKey":"maxSTSDamage"})"});
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        Stats().recordReachingTimeDict.at("maxSTSDamage").time_since_epoch());
    // The answer says 10:00 at +08:00, which is 02:00 UTC. Dropping the offset would give a number
    // 28800 higher.
    EXPECT_EQ(seconds.count(), 1772330400);  // 2026-03-01 02:00 UTC
}

TEST_F(AchievementStatsTest, AFailedUploadKeepsTheLocalChange) {
    // Replaces the accepting answer from SetUp.
    Answer("data", "modifyStatData", [](const backend::CallContext&) { return Refused("busy"); });
    AchievementManager::ModifyStat(StatType::累计获得金币, 70);
    EXPECT_TRUE(Until([this] { return !Calls("modifyStatData").empty(); }));
    // The call is recorded before its refusal has been handled; this leaves time for an undo or a
    // hint to appear if there were one.
    RunFor(0.2);
    // The 70 added to an initial 0 stays, and the player is told nothing.
    EXPECT_EQ(Stats().totalGold, 70);
    EXPECT_TRUE(Hints().empty());
}

struct ChapterCase {
    int topChapter, topLevel, timelineLevel;
    int expected;
};

TEST_F(AchievementStatsTest, ClearedChaptersCountTheTopLevelTwenty) {
    // A chapter counts once its level 20 is reached: 3-20 gives 3, while 3-19 gives 2 because only
    // the chapters before it are complete. A timeline level of 1 turns the same 3-20 into 103. The
    // start, 1-0, gives 0 and not a negative number.
    const ChapterCase cases[] = {{3, 20, 0, 3}, {3, 19, 0, 2}, {3, 20, 1, 103}, {1, 0, 0, 0}};
    for (const ChapterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topChapter << "-" << c.topLevel << " timeline " << c.timelineLevel);
        game::GameData& data = *game::GameData::current;
        // All three values are written in each round, so the timeline level of one case does not
        // leak into the next.
        data.topChapter = c.topChapter;
        data.topLevel = c.topLevel;
        data.SetTopTimelineLevel(c.timelineLevel);
        EXPECT_EQ(AchievementManager::GetCurrentStatValue(StatType::通关章节), c.expected);
    }
}

TEST_F(AchievementStatsTest, ColdAreaProgressIsOneBelowTheEntryAndZeroWithout) {
    game::FlagCollection& flags = game::GameData::current->flags;
    EXPECT_EQ(AchievementManager::GetCurrentStatValue(StatType::通过极寒区域), 0);
    // An entry at its default must also give 0; simply subtracting one would give -1.
    flags.edgeZoneProgressDict[game::EdgeZoneType::极寒区域] = {};
    EXPECT_EQ(AchievementManager::GetCurrentStatValue(StatType::通过极寒区域), 0);
    // The 9 of another zone is a decoy: the result has to be 6 - 1 = 5 from the cold area's own
    // entry.
    flags.edgeZoneProgressDict[game::EdgeZoneType::战斗特训] = {9};
    flags.edgeZoneProgressDict[game::EdgeZoneType::极寒区域] = {6};
    EXPECT_EQ(AchievementManager::GetCurrentStatValue(StatType::通过极寒区域), 5);
}

}  // namespace
