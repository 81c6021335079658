// The joint-training rules without a screen: double experience since the opening day, the days
// counted from the opening hour, and the rewards by ranking from the reward table.
#include <chrono>
#include <limits>

#include <gtest/gtest.h>

#include "game/account/ServerConfig.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"

namespace {

using game::JointTrainingPanel;

// Checks the joint-training arithmetic and reward lookup through static panel functions, with no
// screen opened. The double-experience cases pass in plain numbers, while the day count and the
// rewards depend on shared state: the wall clock, the current server config and a reward table
// written by the test. That state has to be in place before the function under test is called, and
// the opening time is reset after each test.
struct DoubleExpCase {
    int days, challengeCount, total, arenaExp, expected;
};

TEST(JointTrainingRulesTest, DoubleExperienceIsHalfTheShortfallSinceTheOpeningDay) {
    // Past days count as fully played and today by its own count, at 2 experience a challenge.
    // With 2 days, 3 today and 8 a day that is 3 + 8 = 11 challenges, or 22 experience; 6 held
    // leave 16, which makes 8 doubles.
    const DoubleExpCase cases[] = {
        {0, 3, 8, 0, 0},     // the opening day itself
        {-2, 3, 8, 0, 0},    // before it
        {2, 3, 8, 6, 8},     // (2 x (3 + 8) - 6) / 2
        {3, 1, 8, 10, 12},   // (2 x (1 + 16) - 10) / 2
        {1, 0, 8, 5, 0},     // ahead of the challenges: never negative
        {1, 2, 10, 1, 1},    // (4 - 1) / 2 truncates
        {3, 0, 10, 0, 20},   // logistics coordination: ten a day
    };
    for (const DoubleExpCase& c : cases)
        EXPECT_EQ(JointTrainingPanel::ComputeDoubleExpCount(c.days, c.challengeCount, c.total, c.arenaExp), c.expected)
            << c.days << " days, " << c.challengeCount << " today, " << c.arenaExp << " experience";
}

class JointTrainingDaysTest : public battletest::ConfigWorldTest {
protected:
    void TearDown() override {
        // The server config is shared by the process, so an opening time left behind would reach
        // later tests.
        game::ServerConfig::Reset();
        ConfigWorldTest::TearDown();
    }
    static void Opening(std::int64_t unixSeconds) {
        game::ServerConfig config;
        config.openingTime = std::chrono::system_clock::from_time_t(static_cast<std::time_t>(unixSeconds));
        game::ServerConfig::LoadCurrent(config);
    }
};

TEST_F(JointTrainingDaysTest, DaysCountFromTheOpeningHourStartOfDay) {
    constexpr std::int64_t DAY = 86400, OPENING = 1767225600 + 15 * 3600 + 20 * 60;  // 2026-01-01 15:20 UTC
    // Has to run before Opening, since it checks the answer while no opening time is set.
    EXPECT_EQ(JointTrainingPanel::DaysSinceOpening(), 0) << "no opening time";
    Opening(OPENING);
    // The day turns at the opening time less its full hours, with the minutes kept: 15:20 less 15
    // hours is 00:20. So 00:19:59 on January 2 is still day 0, and 00:20 is day 1.
    const std::pair<std::int64_t, int> nows[] = {
        {OPENING + 3600, 0}, {OPENING + DAY - 15 * 3600 - 1, 0}, {OPENING + DAY - 15 * 3600, 1}, {OPENING + 2 * DAY, 2}};
    for (const auto& [now, days] : nows) {
        SetWallClock(now);
        EXPECT_EQ(JointTrainingPanel::DaysSinceOpening(), days) << now - OPENING;
    }
}

TEST_F(JointTrainingDaysTest, RewardsByRankingTakeTheFirstMatchingRowOrElseTheLast) {
    // The rows overlap on purpose. Ranking 10 fits the second and third rows and takes the
    // second's 300; a y of -1 leaves the third row open upwards, so 55 takes 200 before the fourth
    // row is reached. 0 and -4 fit no row and fall to the last one's 100.
    WriteTable("JointTrainingRewardConfig", R"([
        {"rankingRange": {"x": 1, "y": 1}, "rewards": [{"rewardType": 1, "count": 500}]},
        {"rankingRange": {"x": 2, "y": 10}, "rewards": [{"rewardType": 1, "count": 300}]},
        {"rankingRange": {"x": 5, "y": -1}, "rewards": [{"rewardType": 1, "count": 200}]},
        {"rankingRange": {"x": 50, "y": 60}, "rewards": [{"rewardType": 1, "count": 100}]}])");
    const std::pair<int, int> cases[] = {{1, 500}, {2, 300}, {10, 300}, {11, 200}, {55, 200}, {0, 100}, {-4, 100}};
    for (const auto& [ranking, badges] : cases) {
        const auto rewards = JointTrainingPanel::GetRewardsByRanking(ranking);
        ASSERT_EQ(rewards.size(), 1u) << ranking;
        EXPECT_EQ(rewards[0].count, badges) << ranking;
    }
}

TEST_F(JointTrainingDaysTest, ARankingPastEveryRowGetsTheLastRowsRewards) {
    WriteTable("JointTrainingRewardConfig", R"([
        {"rankingRange": {"x": 1, "y": 3}, "rewards": [{"rewardType": 1, "count": 500}]},
        {"rankingRange": {"x": 4, "y": 100}, "rewards": [{"rewardType": 4, "itemId": 409013, "count": 100}]}])");
    const auto rewards = JointTrainingPanel::GetRewardsByRanking(5000);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].itemId, 409013);
    // Even the value the screen treats as unranked gets the last row here, so the empty preview is
    // not decided by this lookup.
    EXPECT_EQ(JointTrainingPanel::GetRewardsByRanking(std::numeric_limits<int>::max())[0].itemId, 409013);
}

}  // namespace
