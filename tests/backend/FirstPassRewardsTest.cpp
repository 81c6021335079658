/*
 * Computes first-pass rewards from small rule texts and compares them with sums worked out by
 * hand. One test covers the growth with chapter and level and the lines that appear at certain
 * levels, the other overflow and malformed rules.
 */
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "backend/FirstPassRewards.hpp"

namespace {

// A kind without a line reads as 0, so the size check is what proves that the line was left out.
std::uint64_t FirstPassCount(const boost::json::array& rewards, int type) {
    for (const auto& r : rewards)
        if (r.at("rewardType").to_number<int>() == type) return r.at("count").to_number<std::uint64_t>();
    return 0;
}

TEST(FirstPassRewardsTest, CountsFollowChapterLevelAndStep) {
    const backend::FirstPassRewards rules(R"({"rewards": [
        {"rewardType": 0, "base": 500, "perChapter": 200, "perLevel": 20},
        {"rewardType": 2, "base": 5, "perChapter": 5, "levelStep": 5},
        {"rewardType": 4, "itemId": 301001, "rarity": 2, "base": 1}]})");
    const auto level3 = rules.For(2, 3);
    ASSERT_EQ(level3.size(), 2u);
    EXPECT_EQ(FirstPassCount(level3, 0), 500u + 400u + 60u);
    // Level 3 is no multiple of the step 5, so the line is missing.
    EXPECT_EQ(FirstPassCount(level3, 2), 0u);
    EXPECT_EQ(level3[1].at("itemId").to_number<int>(), 301001);
    EXPECT_EQ(level3[1].at("rarity").to_number<int>(), 2);
    const auto level5 = rules.For(2, 5);
    // Level 5 meets the step: 5 + 5 x 2.
    EXPECT_EQ(FirstPassCount(level5, 2), 15u);
}

TEST(FirstPassRewardsTest, SaturatesAndRefusesMalformedRules) {
    // Three times the largest 64-bit value must stop at the maximum and not wrap round.
    const backend::FirstPassRewards huge(R"({"rewards": [{"rewardType": 0, "base": 1, "perChapter": 18446744073709551615}]})");
    EXPECT_EQ(FirstPassCount(huge.For(3, 1), 0), std::numeric_limits<std::uint64_t>::max());
    for (const char* bad : {R"({})", R"({"rewards": [1]})", R"({"rewards": [{"rewardType": -1}]})",
                            R"({"rewards": [{"rewardType": 0, "levelStep": 0}]})"})
        EXPECT_THROW(backend::FirstPassRewards{bad}, std::exception) << bad;
}

}  // namespace
