// The travel preview's rules: crystals, levels, restart, purse and the recorder's extra.
#include <gtest/gtest.h>

#include "game/progression/TimePortalConfig.hpp"
#include "game/progression/TimePortalConfirmPanel.hpp"
#include "game/progression/TimePortalPanel.hpp"

namespace {

using game::TimePortalConfirmPanel;

// `exp` is what it takes to rise into that row's level from the one before, not a running total;
// `rate` is the bonus at that level.
game::TimePortalPanel::Configs Levels() {
    game::TimePortalPanel::Configs rows;
    for (auto [level, exp, rate] : {std::tuple{1, 10, 5}, {2, 30, 15}, {3, 60, 20}})
        rows.push_back(std::make_shared<game::TimePortalConfig>(game::TimePortalConfig{level, exp, rate}));
    return rows;
}

TEST(TimePortalRulesTest, CrystalsGainThePurificationRoundedDown) {
    // 10 crystals with 25 % on top make 12.5, cut to 12.
    EXPECT_EQ(TimePortalConfirmPanel::PurifiedCrystals(10, 25), 12);
    EXPECT_EQ(TimePortalConfirmPanel::PurifiedCrystals(10, 0), 10);
    EXPECT_EQ(TimePortalConfirmPanel::PurifiedCrystals(0, 50), 0);
}

TEST(TimePortalRulesTest, ExperienceRisesThroughEveryRecordItCovers) {
    // Each rise pays its row and carries the rest on: 45 from level 0 pays 10 and 30, leaving 5 at
    // level 2. From level 1, 90 pays 30 and 60. At level 3 no row follows, so all 500 stay
    // unspent.
    struct Case {
        int level, exp, wantLevel, wantExp;
    } cases[] = {{0, 9, 0, 9}, {0, 10, 1, 0}, {0, 45, 2, 5}, {1, 90, 3, 0}, {3, 500, 3, 500}};
    for (const Case& c : cases)
        EXPECT_EQ(TimePortalConfirmPanel::RiseLevels(c.level, c.exp, Levels()), std::pair(c.wantLevel, c.wantExp))
            << c.level << " " << c.exp;
}

TEST(TimePortalRulesTest, BonusLabelsReadTheLevelsRate) {
    EXPECT_EQ(game::TimePortalPanel::RateOf(Levels(), 0), 0);
    EXPECT_EQ(game::TimePortalPanel::RateOf(Levels(), 2), 15);
    // Levels without a row, 0 as well as 9, give a rate of zero.
    EXPECT_EQ(game::TimePortalPanel::RateOf(Levels(), 9), 0);
    EXPECT_EQ(game::TimePortalPanel::BonusText(0), "+0%");
    EXPECT_EQ(game::TimePortalPanel::CrystalBonusText(0), "+0%");
    // The crystal label reads the rate in tenths of a percent, so 15 shows as 1.5.
    EXPECT_EQ(game::TimePortalPanel::CrystalBonusText(15), "+1.5%");
}

// A chapter has 20 levels and the index counts from 1: 45 is two full chapters and 5 more, hence
// 3-5. Index 0 gives the same start as 1.
TEST(TimePortalRulesTest, RestartPositionFollowsThePositioningIndex) {
    struct Case {
        int index, chapter, level;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {20, 1, 20}, {21, 2, 1}, {45, 3, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(TimePortalConfirmPanel::StartPosition(c.index), std::pair(c.chapter, c.level)) << c.index;
}

TEST(TimePortalRulesTest, PurseKeepsItsPercentAndTheRecorderAddsRoundedPowers) {
    EXPECT_EQ(TimePortalConfirmPanel::Kept(game::BigInteger(2000), 0), 0);
    // 15 % of 2099 is 314.85, and the fraction is dropped.
    EXPECT_EQ(TimePortalConfirmPanel::Kept(game::BigInteger(2099), 15), 314);
    // Single precision throughout, halves to even.
    struct Case {
        // The expected sums are whole multiples of the multiplier, such as 712 = 2 * 356 and 2793
        // = 3 * 931, and a multiplier of 0 yields nothing.
        int chapter, level, rate, multiplier, gold, books;
    } cases[] = {{1, 1, 0, 1, 126, 171}, {3, 10, 10, 2, 712, 1010}, {10, 20, 15, 3, 2793, 4068}, {2, 5, 5, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimePortalConfirmPanel::ExtraGold(c.chapter, c.level, c.rate, c.multiplier), c.gold) << c.chapter;
        EXPECT_EQ(TimePortalConfirmPanel::ExtraExpBook(c.chapter, c.level, c.rate, c.multiplier), c.books) << c.chapter;
    }
}

}  // namespace
