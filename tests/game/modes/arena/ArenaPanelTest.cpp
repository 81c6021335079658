// The arena level curve: level 80 to start, five experience a level past it and one more every five
// levels, and the own level from the arena experience.
#include <gtest/gtest.h>

#include "game/data/DataBridge.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "tests/support/World.hpp"

namespace {

using game::ArenaPanel;

// exp is the total collected, need the cost of the next level and remain what is left over towards
// it.
struct ArenaLevelCase {
    int exp;
    int level, need, remain;
};

TEST(ArenaLevelTest, ExperienceBuysLevelsFromEighty) {
    // A step costs what the level being reached asks for, so 84 already needs 6. Four steps of 5
    // take 20 experience to level 84, and 6 more make 26 and level 85. At 31 the level is still 85
    // with 5 of 6 remaining. A negative total stays at 80 and passes through as the remainder.
    const ArenaLevelCase cases[] = {{0, 80, 5, 0},    {4, 80, 5, 4},     {5, 81, 5, 0},     {20, 84, 6, 0},
                                    {26, 85, 6, 0},   {57, 90, 7, 0},    {134, 100, 9, 0},  {231, 110, 11, 0},
                                    {485, 130, 15, 0}, {1000, 159, 21, 5}, {-3, 80, 5, -3},
                                    {10, 82, 5, 0},   {31, 85, 6, 5},    {100, 95, 8, 7},   {200, 107, 10, 0}};
    for (const ArenaLevelCase& c : cases) {
        SCOPED_TRACE(c.exp);
        int need = 0, remain = 0;
        EXPECT_EQ(ArenaPanel::GetArenaLevel(c.exp, need, remain), c.level);
        EXPECT_EQ(need, c.need);
        EXPECT_EQ(remain, c.remain);
        EXPECT_EQ(ArenaPanel::GetArenaLevel(c.exp), c.level);
    }
}

TEST(ArenaLevelTest, TheNeedRisesEveryFiveLevels) {
    // Levels below the start cost the base 5, as 70 shows.
    const std::pair<int, int> needs[] = {{70, 5}, {81, 5}, {84, 5}, {85, 6}, {89, 6}, {90, 7}, {160, 21}};
    for (const auto& [level, need] : needs) EXPECT_EQ(ArenaPanel::GetArenaLevelNeedExp(level), need) << level;
}

class ArenaSelfLevelTest : public testsupport::WorldTest {};

// The second value proves the level is worked out again after a change.
TEST_F(ArenaSelfLevelTest, TheOwnLevelIsThatOfTheArenaExperience) {
    game::DataBridge::arenaExp.SetValue(57);
    EXPECT_EQ(ArenaPanel::GetSelfArenaLevel(), 90);
    game::DataBridge::arenaExp.SetValue(0);
    EXPECT_EQ(ArenaPanel::GetSelfArenaLevel(), 80);
}

}  // namespace
