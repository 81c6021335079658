// The storm screen: the hit-point bar and level, the clocks, the weakening, the damage log fed by
// pushes, the box and the challenge refusals.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/modes/world_boss/STSTeamPanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/RedDot.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::SpaceTimeStormPanel;

// Checks the storm panel's labels and its static boss state under a wall clock fixed at this
// second. A test writes the boss answer with times as offsets from the clock, opening the panel
// fetches it into the static state, and the labels are drawn from there. Pushes change that same
// state without a fetch, and a later fetch replaces it. Because the state is static, it is reset
// around each test, and a test that needs a new answer hides the panel and opens it again.
constexpr std::int64_t STORM_PANEL_CLOCK = 1767225600;  // 2026-01-01 00:00 UTC

// Splits the time into a whole day and the rest of that day. Flooring keeps the rest non-negative:
// the clock minus 60 gives 2025-12-31T23:59:00+00:00. Those 25 characters and the terminator fit
// the buffer.
std::string StormPanelIso(std::int64_t unixSeconds) {
    const auto t = std::chrono::sys_seconds(std::chrono::seconds(unixSeconds));
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd(day);
    const std::chrono::hh_mm_ss hms(t - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d+00:00", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return text;
}

class SpaceTimeStormPanelTest : public testsupport::ScreenWorldTest {
protected:
    // The clock is set before any panel opens, so the offsets in the boss answers are measured
    // from the moment the panel starts counting. The handler reads the boss string at the time of
    // the call, which lets a test change the answer while a panel is open.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        SetWallClock(STORM_PANEL_CLOCK);
        SpaceTimeStormPanel::ResetStatics();
        game::RegisterSpaceTimeStormContent();
        Answer("data", "STS", [this](const backend::CallContext& c) {
            const std::string op(boost::json::parse(c.params).at("operation").as_string());
            if (op == "fetchBossInfo") return Ok(boss);
            if (op == "fetchRanking") return Ok(R"({"ranking":3,"damage":2500000})");
            // Refusing here gives a challenge that passes the client's own checks a different hint
            // from those that fail them.
            if (op == "startChallenge") return Refused("风暴未开放");
            if (op == "receiveDailyReward") return Ok(R"([{"rewardType":1,"itemId":0,"rarity":0,"count":50}])");
            return Refused("unexpected " + op);
        });
    }
    void TearDown() override {
        SpaceTimeStormPanel::ResetStatics();
        ScreenWorldTest::TearDown();
    }
    // A boss answer with `current` of `max` hit points left on its first part.
    static std::string Boss(std::uint64_t current, std::uint64_t max, std::int64_t reviveOffset, int aliveDays = 0,
                            int deadCount = 0, const std::string& log = "[]") {
        // Five of the six parts are zero, so the first part alone sets the percentage. A negative
        // offset means the boss came back that many seconds ago, a positive one that it is still
        // to return. The days alive are a field of their own and do not follow from the offset.
        return R"({"bossIndex":1,"maxHps":[)" + std::to_string(max) + R"(,0,0,0,0,0],"currentHps":[)" +
               std::to_string(current) + R"(,0,0,0,0,0],"aliveDays":)" + std::to_string(aliveDays) +
               R"(,"deadCount":)" + std::to_string(deadCount) + R"(,"damageInfos":)" + log + R"(,"reviveTime":")" +
               StormPanelIso(STORM_PANEL_CLOCK + reviveOffset) +
               R"(","weeklyBonusCareers":[101],"weeklyBossBuff":{"type":2,"value":10}})";
    }
    // Opening sends a fetch, and the wait for the subscription ensures that a push made right
    // after this call finds a listener. Callers still have to check for null.
    SpaceTimeStormPanel* Show() {
        auto* panel = Open<SpaceTimeStormPanel>();
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        EXPECT_TRUE(Until([panel] { return panel->isSubscribed(); }));
        return panel;
    }
    // Raises the client's message event directly, so no socket is involved and the panel handles
    // the message as if it had been received.
    static void Push(const game::Proto::STSDamageInfo& info) {
        game::ProtobufWebSocketClient::main().OnProtobufMessageReceived.Invoke(
            std::make_shared<game::Proto::STSDamageInfo>(info));
    }
    // Damages are listed by part in the order of the hit points, and the list may be shorter than
    // six. The revive timestamp is in milliseconds, unlike the seconds used for the clock.
    static game::Proto::STSDamageInfo Damage(const std::string& name, std::vector<std::uint64_t> damages,
                                             std::int64_t reviveTimestamp = 0) {
        game::Proto::STSDamageInfo info;
        info.source.uid = "u2";
        info.source.username = name;
        info.damages = std::move(damages);
        info.reviveTimestamp = reviveTimestamp;
        return info;
    }
    // Counts boss fetches by the operation's text in the recorded parameters, so ranking calls
    // under the same command do not disturb the number.
    int FetchCount() const {
        int n = 0;
        for (const std::string& p : Calls("STS"))
            if (p.find("fetchBossInfo") != std::string::npos) ++n;
        return n;
    }

    std::string boss = Boss(1000000, 1000000, -60);
};

TEST_F(SpaceTimeStormPanelTest, TheBarRoundsALivingBossUpAndAnEmptyOneCountsItsDeathOnce) {
    struct Case {
        std::uint64_t current;
        const char* label;
        bool dead;
        int levelAfter;
    };
    // One hit point of a million is 0.0001 percent and must still read 1%, because 0% is kept for
    // a dead boss. The server reports 4 deaths in each row, and only the empty bar raises the
    // number to 5.
    for (const Case& c : {Case{1, "1%", false, 4}, Case{500000, "50%", false, 4}, Case{0, "0%", true, 5}}) {
        boss = Boss(c.current, 1000000, -60, 0, 4);
        SpaceTimeStormPanel* panel = Show();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_HpLabel->GetText(), c.label) << c.current;
        EXPECT_EQ(panel->isBossDead(), c.dead) << c.current;
        // Repeated refreshes of the same dead boss must leave the count alone; counting on each
        // one would reach 8 or more instead of 5.
        for (int i = 0; i < 3; ++i) panel->RefreshBossStatus();
        EXPECT_EQ(SpaceTimeStormPanel::bossInfo.deadCount, c.levelAfter) << c.current;
        EXPECT_EQ(panel->m_LevelLabel->GetText(), std::to_string(c.levelAfter));
        // Without hiding, the next row's answer would not be fetched by a fresh opening.
        panel->HideSelf();
        RunFor(0.5);
    }
    // A new fetch brings the server's count back, and the death is counted once again.
    SpaceTimeStormPanel* panel = Show();
    // The last row's answer, empty with 4 deaths, is still in place. A result of 6 would mean that
    // the old local count had survived the fetch.
    EXPECT_EQ(SpaceTimeStormPanel::bossInfo.deadCount, 5);
    panel->RefreshBossStatus();
    EXPECT_EQ(SpaceTimeStormPanel::bossInfo.deadCount, 5);
}

TEST_F(SpaceTimeStormPanelTest, TheReviveCountdownShowsZeroPercentAndFetchesTheBossAtZero) {
    // The fetch takes a few frames of the first second.
    boss = Boss(1000000, 1000000, 126);
    SpaceTimeStormPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    // Part of the first of the 126 seconds has gone, and the rest is cut to whole seconds: 125,
    // shown as 02:05.
    EXPECT_EQ(panel->m_TimerLabel->GetText(), "刷新倒计时：02:05");
    // The answer gives full hit points, yet a boss still waiting to return counts as dead and
    // shows an empty bar.
    EXPECT_EQ(panel->m_HpLabel->GetText(), "0%");
    EXPECT_TRUE(panel->isBossDead());
    EXPECT_EQ(FetchCount(), 1);
    RunFor(5.2);
    EXPECT_EQ(panel->m_TimerLabel->GetText(), "刷新倒计时：02:00");
    // The new answer must be in place before the countdown ends, since reaching zero triggers the
    // fetch. Its revive time lies in the past, so the boss is alive as soon as it arrives.
    boss = Boss(1000000, 1000000, -1, 0, 1);
    RunFor(121);
    // Two fetches in all: the opening and a single one at zero.
    EXPECT_TRUE(Until([&] { return FetchCount() == 2 && !panel->isBossDead(); }));
    EXPECT_EQ(panel->m_HpLabel->GetText(), "100%");
}

TEST_F(SpaceTimeStormPanelTest, TheSurvivalClockDropsTheDays) {
    // 49 hours and 3 minutes are two days, one hour and three minutes; the label leaves out the
    // two days and shows 01:03:00.
    boss = Boss(800000, 1000000, -(49 * 3600 + 3 * 60));
    SpaceTimeStormPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_TimerLabel->GetText(), "存活时间：01:03:00");
    EXPECT_FALSE(panel->isBossDead());
}

TEST_F(SpaceTimeStormPanelTest, TheBossWeakensAfterTwoDaysByNoMoreThanItsDeaths) {
    struct Case {
        int aliveDays, deadCount;
        bool shown;
        const char* text;
    };
    // The level is the days alive beyond two, capped by the deaths. Five days with one death give
    // min(3, 1) = 1, six days with nine deaths give min(4, 9) = 4, and at two days the level is
    // zero and the mark is hidden.
    for (const Case& c : {Case{2, 5, false, ""}, Case{5, 1, true, "战力削弱等级-1"}, Case{6, 9, true, "战力削弱等级-4"}}) {
        boss = Boss(500000, 1000000, -60, c.aliveDays, c.deadCount);
        SpaceTimeStormPanel* panel = Show();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_WeakenObject->ActiveSelf(), c.shown) << c.aliveDays;
        if (c.shown) {
            EXPECT_EQ(panel->m_WeakenLabel->GetText(), c.text);
        }
        panel->HideSelf();
        RunFor(0.5);
    }
}

TEST_F(SpaceTimeStormPanelTest, TheBossAdditionGrowsWithDeathsAndShrinksWithDays) {
    struct Case {
        int dead, alive, addition;
    };
    // Fifty deaths give ten each, 500. At that rate 700 deaths would give 7000, but 7200 is
    // expected, so high counts earn more. Two deaths against five days end at zero, not below.
    for (const Case& c : {Case{650, 1, 6590}, Case{50, 0, 500}, Case{700, 0, 7200}, Case{1000, 3, 11770}, Case{2, 5, 0}}) {
        // The function is static and reads the shared boss state, so the test writes there
        // directly and needs no panel.
        SpaceTimeStormPanel::bossInfo.deadCount = c.dead;
        SpaceTimeStormPanel::bossInfo.aliveDays = c.alive;
        EXPECT_EQ(SpaceTimeStormPanel::GetBossAttributeAddition(), c.addition) << c.dead << " " << c.alive;
    }
}

TEST_F(SpaceTimeStormPanelTest, APushLowersThePartsNeverBelowZeroAndSetsTheReviveTime) {
    SpaceTimeStormPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    const std::int64_t revive = (STORM_PANEL_CLOCK + 3601) * 1000;
    // The second part is already at zero and takes 5 more damage. The hit points are unsigned, so
    // a plain subtraction would wrap to a huge number instead of staying at zero.
    Push(Damage("甲", {400000, 5}));
    EXPECT_EQ(SpaceTimeStormPanel::bossInfo.currentHps[0], 600000u);
    EXPECT_EQ(SpaceTimeStormPanel::bossInfo.currentHps[1], 0u);
    EXPECT_EQ(panel->m_HpLabel->GetText(), "60%");
    // 900000 is more than the 600000 left, so this hit ends the boss, and the message brings the
    // time of its return.
    Push(Damage("乙", {900000}, revive));
    EXPECT_EQ(SpaceTimeStormPanel::bossInfo.currentHps[0], 0u);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(
                  SpaceTimeStormPanel::bossInfo.reviveTime.time_since_epoch())
                  .count(),
              revive);
    EXPECT_TRUE(panel->isBossDead());
    // One second less than the 3601 sent, because some frames have passed since the clock was set
    // and the remainder is cut to whole seconds.
    EXPECT_EQ(panel->reviveSeconds(), 3600);
    EXPECT_EQ(panel->messages().size(), 2u);
}

TEST_F(SpaceTimeStormPanelTest, TheLogKeepsTenPushedLinesButAFetchedLogWhole) {
    SpaceTimeStormPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    // Eleven pushes are one more than the log keeps, so the oldest line, p1, falls out and p2
    // becomes the first.
    for (int i = 1; i <= 11; ++i) Push(Damage("p" + std::to_string(i), {1}));
    ASSERT_EQ(panel->messages().size(), 10u);
    EXPECT_NE(panel->messages().front().find("p2"), std::string::npos);
    // Ten lines are joined by nine breaks, with none after the last.
    EXPECT_EQ(std::count(panel->m_MessageLabel->GetText().begin(), panel->m_MessageLabel->GetText().end(), '\n'), 9);
    panel->HideSelf();
    RunFor(0.5);

    std::string fetched = "[";
    for (int i = 1; i <= 20; ++i)
        fetched += std::string(i > 1 ? "," : "") + R"({"source":{"uid":"x","username":"f)" + std::to_string(i) +
               R"(","avatar":"Avatar01","renameHistory":[]},"damages":[7],"reviveTimestamp":0})";
    boss = Boss(900000, 1000000, -60, 0, 0, fetched + "]");
    panel = Show();
    ASSERT_EQ(panel->messages().size(), 20u);
    // A push onto a longer fetched log drops one line for the one it adds. The log stays at 20 and
    // is not cut down to ten.
    Push(Damage("new", {1}));
    ASSERT_EQ(panel->messages().size(), 20u);
    EXPECT_NE(panel->messages().front().find("f2"), std::string::npos);
    EXPECT_NE(panel->messages().back().find("new"), std::string::npos);
}

TEST_F(SpaceTimeStormPanelTest, AnotherPlayersMarkupChangesNoColour) {
    // The line is built by a static function, so the name can be tested without a panel. The angle
    // brackets become their full-width forms, which keeps the name readable while the label no
    // longer sees a tag.
    const std::string line = SpaceTimeStormPanel::GetMessageByDamageInfo(Damage("<color=red>x</color><size=99>", {1}));
    EXPECT_EQ(line.find("<color=red>"), std::string::npos) << line;
    EXPECT_EQ(line.find("<size"), std::string::npos) << line;
    EXPECT_NE(line.find("\uFF1Ccolor=red\uFF1Ex"), std::string::npos) << line;
    // Only the line's own two colours remain.
    int tags = 0;
    for (std::size_t at = line.find("<color="); at != std::string::npos; at = line.find("<color=", at + 1)) ++tags;
    EXPECT_EQ(tags, 2);
}

TEST_F(SpaceTimeStormPanelTest, TheBoxAndTheChallengeRefuseWithoutCallingTheServer) {
    auto member = std::make_shared<game::CharacterData>();
    member->uuid = "m1";
    member->id = 1001;
    struct Case {
        int count;
        bool received;
        std::int64_t reviveOffset;
        bool team;
        bool box;  // the box, else the challenge
        const char* hint;
    };
    // In each row a single condition fails, so the hint shows which check refused: too few
    // challenges for the box, the box already opened, all three challenges used, the boss still to
    // return, or an empty team.
    const Case cases[] = {{2, false, -60, true, true, "挑战次数未达标"},
                          {3, true, -60, true, true, "今日宝箱已开启"},
                          {3, false, -60, true, false, "挑战次数不足"},
                          {1, false, 90, true, false, "时空风暴正在刷新"},
                          {1, false, -60, false, false, "出战人数错误"}};
    for (const Case& c : cases) {
        auto& data = *game::GameData::current;
        data.characterDatas = {member};
        data.STSData.challengeCount = c.count;
        data.STSData.dailyRewardReceived = c.received;
        // The saved team is shared data and would carry over from the row before, so it is emptied
        // first and filled only where the row asks for it.
        game::DataBridge::GetBattleTeam(game::BattleFieldType::时空风暴) = {};
        if (c.team) game::DataBridge::GetBattleTeam(game::BattleFieldType::时空风暴)[0] = "m1";
        boss = Boss(500000, 1000000, c.reviveOffset);
        SpaceTimeStormPanel* panel = Show();
        ASSERT_NE(panel, nullptr);
        // Counted after the panel has opened, since opening makes STS calls of its own.
        const std::size_t calls = Calls("STS").size();
        Finish(c.box ? panel->OpenTreasureBoxAsync() : panel->Challenge());
        EXPECT_TRUE(Until([&] { return HintShown(c.hint); })) << c.hint;
        EXPECT_EQ(Calls("STS").size(), calls) << c.hint;
        EXPECT_EQ(data.STSData.challengeCount, c.count);
        EXPECT_EQ(data.STSData.dailyRewardReceived, c.received);
        // With nobody in the team the refusal also opens the player's own team view, so that the
        // team can be filled.
        if (!c.team) {
            auto* team = panel->FindSubPanel<game::STSTeamPanel>();
            ASSERT_NE(team, nullptr);
            EXPECT_TRUE(team->isShow());
            EXPECT_TRUE(team->isSelf());
        }
        panel->HideSelf();
        RunFor(3);
    }
}

TEST_F(SpaceTimeStormPanelTest, AStartedChallengeTheServerRefusesCountsNothingAndABoxOpensOnce) {
    auto& data = *game::GameData::current;
    auto member = std::make_shared<game::CharacterData>();
    member->uuid = "m1";
    data.characterDatas = {member};
    game::DataBridge::GetBattleTeam(game::BattleFieldType::时空风暴)[0] = "m1";
    SpaceTimeStormPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    // With a member in the team, a living boss and no challenges used, the client's checks pass
    // and the refusal comes from the server. The count must stay at zero and no battle may be
    // created.
    Finish(panel->Challenge());
    EXPECT_TRUE(Until([&] { return HintShown("风暴未开放"); }));
    EXPECT_EQ(data.STSData.challengeCount, 0);
    EXPECT_EQ(panel->battleExecuter(), nullptr);

    data.STSData.challengeCount = 3;
    panel->Refresh();
    // The label shows the challenges left, not those used: three used out of three leave 0.
    EXPECT_EQ(panel->m_ChallengeCountLabel->GetText(), "0/3");
    EXPECT_TRUE(panel->m_TreasureBoxRedDot->IsShow());
    // Badges are compared as a difference, so the starting amount does not matter; the scripted
    // reward has a count of 50.
    const int badges = game::DataBridge::snowFoxBadge.Value();
    RunFor(0.5);  // past the guard against a repeated call
    Finish(panel->OpenTreasureBoxAsync());
    EXPECT_TRUE(data.STSData.dailyRewardReceived);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), badges + 50);
    EXPECT_FALSE(panel->m_TreasureBoxRedDot->IsShow());
    EXPECT_EQ(panel->m_TreasureBoxIcon->Sprite(), SpaceTimeStormPanel::BOX_OPEN_SPRITE);
}

TEST_F(SpaceTimeStormPanelTest, TheRankingShowsTheFetchedPlaceAndDamage) {
    SpaceTimeStormPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    const std::string damage = "伤害：" + game::BigIntegerExtensions::ToUnitString(2500000, 6);
    // The ranking has its own call, which may still be running when the panel is subscribed, so
    // the label is polled. The expected text comes from the same formatter, so this checks which
    // number is shown and not how it is shortened.
    ASSERT_TRUE(Until([&] { return panel->m_DamageLabel->GetText() == damage; }));
    EXPECT_EQ(game::GameData::current->STSData.damage, 2500000u);
    // A reverse search limited to position 0 is a test for the prefix. The next check makes sure
    // that the text shown while loading has been replaced.
    EXPECT_EQ(panel->m_RankLabel->GetText().rfind("排名：", 0), 0u);
    EXPECT_EQ(panel->m_RankLabel->GetText().find("获取中"), std::string::npos);
}

}  // namespace
