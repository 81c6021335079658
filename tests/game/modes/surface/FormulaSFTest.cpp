// Formula SF's client: rewards by ranking, the own info without a race, the tries, the season's
// bounds, the countdown text, the end point's record and upload, and the leaderboard rows.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/data/GameData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/events/core/EventEntry.hpp"
#include "game/modes/surface/FormulaSFPanel.hpp"
#include "game/modes/surface/ReachEndPointPanel.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::FormulaSFPanel;
using engine::text::TimeSpan;

// Expected texts go through the same translation as the labels, so the comparisons hold in
// whichever language is loaded.
std::string FormulaSFTestTr(std::string_view key) { return game::StringExtensions::Translate(key); }

// The handler picks its answer by the request's `operation`, and tests change `board` or the
// season before they open the panel. Since opening the panel already talks to the server, requests
// are mostly judged by how many of one operation were added, not by the total.
class FormulaSFTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterSurfaceDetectContent();
        game::RegisterDrivingGamePanelContent();
        Answer("data", "formulaSF", [this](const backend::CallContext& c) {
            const std::string op(boost::json::parse(c.params).at("operation").as_string());
            if (op == "fetchMap") return Ok("0");
            if (op == "fetchLeaderboard") return Ok(board);
            if (op == "fetchSelfInfo") return Ok(self);
            // Operations not named above, such as enter and uploadTime, are accepted with a plain
            // 0.
            return Ok("0");
        });
        // By default the season began a day ago and has five days left. Tests that need other
        // bounds set them again before opening the panel.
        SeasonAround(TimeSpan(-1, 0, 0, 0), TimeSpan(5, 0, 0, 0));
    }
    // Both arguments are offsets from the present: `fromNow` gives the start and `untilNow` the
    // end, so a negative value lies in the past.
    static void SeasonAround(TimeSpan fromNow, TimeSpan untilNow) {
        const auto now = game::EventTime::Now();
        FormulaSFPanel::formulaSFInfo.duration = {now + fromNow, now + untilNow};
    }
    static std::vector<std::string> Ops(const std::vector<std::string>& calls) {
        std::vector<std::string> ops;
        for (const std::string& c : calls) ops.emplace_back(boost::json::parse(c).at("operation").as_string());
        return ops;
    }
    static int Count(const std::vector<std::string>& ops, const std::string& op) {
        return static_cast<int>(std::count(ops.begin(), ops.end(), op));
    }
    FormulaSFPanel* OpenPanel() {
        auto* surface = Open<game::SurfaceDetectPanel>();
        FormulaSFPanel* panel = surface->ShowSubPanel<FormulaSFPanel>();
        // The map is fetched after the panel opens. Waiting for it here keeps that request out of
        // the counts a test takes afterwards.
        EXPECT_TRUE(Until([panel] { return panel->isMapFetched(); }));
        Step(2);
        return panel;
    }
    // Each reward's count is set to the row's number from 1 up, so a test can read from the reward
    // which row was chosen. The ranges {1, 3} and {4, -1} give counts 1 and 2.
    static game::ConfigList<game::FormulaSFRewardConfig> Rows(std::vector<std::pair<int, int>> ranges) {
        game::ConfigList<game::FormulaSFRewardConfig> rows;
        int n = 0;
        for (auto [x, y] : ranges) {
            auto row = std::make_shared<game::FormulaSFRewardConfig>();
            row->rankingRange = {x, y};
            game::Reward r;
            r.count = ++n;  // the row's number
            row->rewards = {r};
            rows.push_back(row);
        }
        return rows;
    }
    std::string board = "[]";
    // Times are whole milliseconds, so 30000 is a race of 30 seconds. The ranking 4 is what the
    // end point's label shows later.
    std::string self = R"({"userInfo":{"uid":"u1","username":"me","avatar":"Avatar01"},"ranking":4,"time":30000})";
};

TEST_F(FormulaSFTest, RewardsByRankingTakeTheFirstHoldingRowElseTheLast) {
    const struct {
        std::vector<std::pair<int, int>> ranges;
        int ranking, row;
    } cases[] = {
        {{{1, 3}, {4, -1}}, 3, 1},  {{{1, 3}, {4, -1}}, 4, 2},       {{{1, 3}, {4, -1}}, 99999, 2},
        {{{1, 1}, {2, 5}}, 6, 2},   {{{1, 1}, {2, 10}, {11, -1}}, 1, 1}, {{{1, 1}, {2, 10}, {11, -1}}, 7, 2},
        {{{1, 1}, {2, 10}, {11, -1}}, 500, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ranking);
        // Ranking 3 lies in {1, 3} and gets row 1. With {1, 1} and {2, 5}, ranking 6 lies in
        // neither range and gets row 2, the last one.
        const auto rewards = FormulaSFPanel::GetRewardsByRanking(Rows(c.ranges), c.ranking);
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].count, c.row);
    }
}

TEST_F(FormulaSFTest, WithoutATimeThisSeasonThePlayerIsUnrankedAndNothingIsAsked) {
    // A time of 0 means no race this season. It is set before the panel opens, because the panel
    // decides on opening whether to ask for the own info.
    game::GameData::current->formulaSFData.time = 0;
    FormulaSFPanel* panel = OpenPanel();
    // The label first shows the text for loading, so the test waits for it to change before
    // reading the result.
    EXPECT_TRUE(Until([panel] { return panel->m_RankingLabel->GetText() != FormulaSFTestTr("获取中"); }));
    EXPECT_EQ(panel->m_RankingLabel->GetText(), FormulaSFTestTr("暂未上榜"));
    EXPECT_EQ(FormulaSFPanel::selfData.GetRankingString(), FormulaSFTestTr("暂未上榜"));
    EXPECT_TRUE(panel->m_EmptyRewardHint->ActiveSelf());
    EXPECT_EQ(Count(Ops(Calls("formulaSF")), "fetchSelfInfo"), 0);
}

TEST_F(FormulaSFTest, TheThirdTryIsAllowedAFourthRefusedWithoutACall) {
    // With two tries used, exactly one of the three is left.
    game::GameData::current->formulaSFData.challengeCount = 2;
    FormulaSFPanel* panel = OpenPanel();
    // Counted after the panel is open, so the difference below belongs to the start alone.
    const int enters = Count(Ops(Calls("formulaSF")), "enter");
    Finish(panel->StartAsync());
    EXPECT_EQ(Count(Ops(Calls("formulaSF")), "enter"), enters + 1);
    EXPECT_EQ(game::GameData::current->formulaSFData.challengeCount, 3);
    // The label shows what remains, 3 - 3 = 0, and not the number of tries used.
    EXPECT_EQ(panel->m_ChallengeCountLabel->GetText(), FormulaSFTestTr("剩余挑战次数") + "：0");
    // The outcome of this short wait is not checked; it only gives the started drive time to come
    // up before the next attempt.
    Until([] { return game::DrivingGameManager::isDriving; }, 1);
    Finish(panel->StartAsync());
    EXPECT_TRUE(HintShown(FormulaSFTestTr("挑战次数已用完")));
    // The fourth attempt is refused in the client from its own count, so no further enter request
    // goes out.
    EXPECT_EQ(Count(Ops(Calls("formulaSF")), "enter"), enters + 1);
}

TEST_F(FormulaSFTest, ASeasonAheadOrEndedShowsEndedAndRefusesTheStart) {
    // The first season starts in one day; the second ended an hour ago. Both are outside the
    // bounds and are treated alike, with the same text for a season still ahead.
    for (auto [from, to] : {std::pair{TimeSpan(1, 0, 0, 0), TimeSpan(9, 0, 0, 0)}, std::pair{TimeSpan(-9, 0, 0, 0), TimeSpan(0, -1, 0, 0)}}) {
        SCOPED_TRACE(from.Days());
        SeasonAround(from, to);
        FormulaSFPanel* panel = OpenPanel();
        // The labels are worked out again directly, as the panel may still show the season of the
        // previous pass.
        panel->Refresh();
        EXPECT_EQ(panel->m_SeasonTimeLabel->GetText(), FormulaSFTestTr("赛季已结束"));
        EXPECT_FALSE(panel->m_StartButton->Interactable());
        EXPECT_FALSE(panel->m_ChallengeCountLabel->GetGameObject()->ActiveSelf());
        Finish(panel->StartAsync());
        EXPECT_TRUE(HintShown(FormulaSFTestTr("赛季已结束")));
        // The total is compared with 0 here, because no start in this test may get through.
        EXPECT_EQ(Count(Ops(Calls("formulaSF")), "enter"), 0);
    }
}

TEST_F(FormulaSFTest, TheCountdownReadsDaysHoursAndMinutesInTwoDigits) {
    // Zero hours are written as 00 and not left out, so 3 days and 45 minutes read 03, 00, 45.
    EXPECT_EQ(FormulaSFPanel::CountdownText("L", TimeSpan(3, 0, 45, 0)),
              "L：03" + FormulaSFTestTr("天") + "00" + FormulaSFTestTr("时") + "45" + FormulaSFTestTr("分"));
    EXPECT_EQ(FormulaSFPanel::CountdownText("L", TimeSpan(1, 2, 5, 0)),
              "L：01" + FormulaSFTestTr("天") + "02" + FormulaSFTestTr("时") + "05" + FormulaSFTestTr("分"));
}

TEST_F(FormulaSFTest, TheMapNamesItsThumbnailAndItsRow) {
    // The index counts from 0 and the picture's name from 1 in two digits: 0 gives 01 and 11 gives
    // 12.
    EXPECT_EQ(FormulaSFPanel::ThumbnailName(0), "Thumbnail_RaceMap01");
    EXPECT_EQ(FormulaSFPanel::ThumbnailName(11), "Thumbnail_RaceMap12");
    FormulaSFPanel* panel = OpenPanel();
    // The row must exist before its name is read in the next comparison.
    ASSERT_NE(FormulaSFPanel::currentMapConfig, nullptr);
    EXPECT_EQ(panel->m_MapNameLabel->GetText(), FormulaSFTestTr("当前赛道") + "：" + FormulaSFTestTr(FormulaSFPanel::currentMapConfig->name));
}

TEST_F(FormulaSFTest, ASlowerRaceUploadsNothingButRefetchesTheRankingAFasterOneUploads) {
    // No race is started through the panel in this test, so the mode is set by hand.
    game::DrivingGameManager::gameMode = game::DrivingGameMode::FormulaSF;
    game::GameData::current->formulaSFData.time = 30000;
    // The best time is held both in the player's data and in the panel's own info. Both get 30000,
    // so they agree on the time to beat.
    FormulaSFPanel::selfData.time = 30000;
    auto* hud = Open<game::DrivingGamePanel>();
    auto* end = hud->FindSubPanel<game::ReachEndPointPanel>();
    ASSERT_NE(end, nullptr);
    struct Case {
        float seconds;
        bool record;
    };
    // 45.5 seconds is 45500 and slower than 30000; 20.25 seconds is 20250 and a record. Both are
    // exact as floats, so no rounding blurs the uploaded value.
    for (const Case c : {Case{45.5f, false}, Case{20.25f, true}}) {
        SCOPED_TRACE(c.seconds);
        const auto before = Ops(Calls("formulaSF"));
        // The timer starts at the case's time and stops at once, so the race's time is the case's
        // value without driving.
        hud->StartTimer(c.seconds);
        hud->StopTimer();
        // Switching the object off and on makes the end point run its showing again for each case.
        end->GetGameObject()->SetActive(false);
        end->GetGameObject()->SetActive(true);
        EXPECT_TRUE(Until([end] { return end->showing().IsDone(); }));
        const auto after = Ops(Calls("formulaSF"));
        EXPECT_EQ(Count(after, "uploadTime") - Count(before, "uploadTime"), c.record ? 1 : 0);
        // The ranking is asked for once in either case, since others may have moved it even when
        // the own time stands.
        EXPECT_EQ(Count(after, "fetchSelfInfo") - Count(before, "fetchSelfInfo"), 1);
        EXPECT_EQ(end->m_NewRecordObject->ActiveSelf(), c.record);
        EXPECT_EQ(end->m_RankingLabel->GetText(), FormulaSFTestTr("排名") + "：4");
    }
    // The value stays 0 if nothing was uploaded, so a missing request fails the comparison as
    // well.
    std::int64_t uploaded = 0;
    for (const std::string& c : Calls("formulaSF"))
        if (boost::json::parse(c).at("operation").as_string() == "uploadTime") uploaded = boost::json::parse(c).at("time").as_int64();
    EXPECT_EQ(uploaded, 20250);
}

TEST_F(FormulaSFTest, OtherPlayersShowAsPlainTextWithAvatarsOfTheSetOnly) {
    // The first row puts markup into the name, the second an avatar that is not one of the
    // registered pictures.
    board = R"([{"userInfo":{"uid":"a","username":"<color=red>x</color>","avatar":"Avatar03"},"ranking":1,"time":1000},
        {"userInfo":{"uid":"b","username":"y","avatar":"../../secret"},"ranking":2,"time":2000}])";
    for (const char* avatar : {"Avatar01", "Avatar03"}) game::SpriteCache::Register(avatar, {64, 64});
    FormulaSFPanel* panel = OpenPanel();
    ASSERT_TRUE(Until([panel] { return panel->leaderboardItems().size() == 2; }));
    const auto& rows = panel->leaderboardItems();
    EXPECT_EQ(rows[0]->m_UsernameLabel->GetText(), game::StringExtensions::EscapeRichText("<color=red>x</color>"));
    // Comparing with the escaping function alone would also pass if it changed nothing; this shows
    // that no opening bracket reaches the label.
    EXPECT_EQ(rows[0]->m_UsernameLabel->GetText().find('<'), std::string::npos);
    EXPECT_EQ(rows[0]->m_RankLabel->GetText(), "1");
    // An unknown avatar name falls back to Avatar01, while the known Avatar03 is kept.
    EXPECT_TRUE(Until([&rows] { return rows[1]->m_Avatar->Sprite() == "Avatar01" && rows[0]->m_Avatar->Sprite() == "Avatar03"; }));
    EXPECT_FALSE(panel->m_LeaderboardEmptyHint->ActiveSelf());
}

}  // namespace
