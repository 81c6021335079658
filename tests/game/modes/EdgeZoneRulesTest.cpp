// The edge zone's rules a test reaches without a screen: opening days at UTC+8, the level list's
// extent, the level cells' sliders, the training filters and the collection's points.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/modes/edge_zone/ColdAreaCell.hpp"
#include "game/modes/edge_zone/EdgeZoneItem.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/modes/edge_zone/ExclusiveCollectPanel.hpp"
#include "tests/support/World.hpp"

namespace {

using game::EdgeZoneType;

// 2026-12-26 is a Saturday.
std::chrono::system_clock::time_point EdgeZoneRulesUtc(int day, int hour, int minute) {
    using namespace std::chrono;
    // The result is a UTC instant, so the shift to the zone's local day is left to the code under
    // test. EdgeZoneRulesUtc(26, 16, 0), for example, is 00:00 on the 27th at UTC+8.
    return sys_days{year{2026} / 12 / day} + hours(hour) + minutes(minute);
}

TEST(EdgeZoneRulesTest, OpeningDaysAreTakenAtUtc8) {
    struct Case {
        std::chrono::system_clock::time_point at;
        // Indexed by the numeric value of EdgeZoneType, so reordering that enum changes what these
        // rows mean. The first two rows lie one minute apart, on either side of midnight at UTC+8.
        // The third is still Sunday in UTC but 07:30 on Monday at UTC+8, so code taking the UTC
        // weekday would give the Sunday row and fail.
        bool open[5];
    } cases[] = {
        {EdgeZoneRulesUtc(26, 15, 59), {true, false, false, true, true}},  // Saturday at UTC+8
        {EdgeZoneRulesUtc(26, 16, 0), {true, true, true, true, true}},     // Sunday at UTC+8
        {EdgeZoneRulesUtc(27, 23, 30), {true, true, false, false, true}},  // Monday at UTC+8
        {EdgeZoneRulesUtc(29, 0, 0), {true, false, true, false, true}},    // Tuesday
    };
    for (const Case& c : cases)
        for (int zone = 0; zone < 5; ++zone)
            EXPECT_EQ(game::EdgeZoneItem::IsCorrectTime(static_cast<EdgeZoneType>(zone), c.at), c.open[zone])
                << "zone " << zone << " at " << c.at.time_since_epoch().count();
}

// The rows fit a list of min(current + 5, areas) entries and a jump to min(current, areas) - 1,
// which counts from zero. Area 10 of 20 lists 15 and jumps to 9. With 3 areas the list stops at 3,
// and a current area of 25 beyond the last of 20 stays on index 19.
TEST(EdgeZoneRulesTest, TheLevelListShowsFinishedCurrentAndFiveLocked) {
    struct Case {
        int current, areas, listed, jump;
    } cases[] = {
        {1, 8, 6, 0}, {1, 3, 3, 0}, {10, 20, 15, 9}, {3, 20, 8, 2}, {25, 20, 20, 19},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::EdgeZonePanel::ListedAreas(c.current, c.areas), c.listed) << c.current << "/" << c.areas;
        EXPECT_EQ(game::EdgeZonePanel::JumpIndex(c.current, c.areas), c.jump) << c.current << "/" << c.areas;
    }
}

// A cell numbered below p0 shows all its waves and one above p0 shows 0. The cell equal to p0
// shows p1 - 1, since p1 is the wave being played and not yet finished: {3, 4, 3, 3} gives 2 and
// {3, 4, 3, 1} gives 0.
TEST(EdgeZoneRulesTest, CellSlidersFollowTheProgress) {
    struct Case {
        int number, waves, p0, p1, value;
    } cases[] = {
        {1, 3, 3, 2, 3}, {2, 5, 3, 2, 5}, {3, 4, 3, 3, 2}, {3, 4, 3, 1, 0}, {4, 4, 3, 3, 0}, {8, 2, 3, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::ColdAreaCell::SliderValue(c.number, c.waves, c.p0, c.p1), c.value) << c.number;
}

TEST(EdgeZoneRulesTest, TrainingsAdmitTheirThreeCareers) {
    auto member = [](game::Career career) {
        game::CharacterData m;
        m.career = career;
        return m;
    };
    // No filter at all comes back for this zone, so callers have to test the result before calling
    // it.
    EXPECT_FALSE(game::ColdAreaCell::MemberFilter(game::EdgeZonePanel::CareersOf(EdgeZoneType::极寒区域)));
    const auto technical = game::ColdAreaCell::MemberFilter(game::EdgeZonePanel::CareersOf(EdgeZoneType::技术特训));
    // Fatal on purpose, because the loops below call the filter and an empty one cannot be called.
    ASSERT_TRUE(technical);
    for (game::Career c : {game::Career::枪炮手, game::Career::医疗兵, game::Career::工程兵})
        EXPECT_TRUE(technical(member(c))) << static_cast<int>(c);
    for (game::Career c : {game::Career::突击兵, game::Career::传令兵, game::Career::飞行兵})
        EXPECT_FALSE(technical(member(c))) << static_cast<int>(c);
    EXPECT_EQ(game::EdgeZonePanel::BattleFieldOf(EdgeZoneType::技术特训), game::BattleFieldType::技术特训);
    EXPECT_EQ(game::EdgeZonePanel::BattleFieldOf(EdgeZoneType::极寒区域), game::BattleFieldType::极寒区域);
}

// Base points are speed times minutes. In these rows an accelerator doubles as many whole minutes
// as the base speed needs to reach 500 points: 72 at speed 7, 63 at speed 8. So 82 minutes at
// speed 7 give 574 + 504 = 1078, and 187 minutes at speed 8 give 1496 + 504 = 2000. A capacity of
// 50 caps the total at 50000, and speed 0 must give 0 even with accelerators.
TEST(EdgeZoneRulesTest, CollectionPointsAsTheWorkedExamples) {
    struct Case {
        int speed;
        long long minutes;
        int accelerators, capacity, total;
    } cases[] = {
        {10, 100, 0, 50, 1000}, {10, 150, 0, 50, 1500},                         // rarities 5 and 5
        {10, 50, 2, 50, 1000},  {10, 100, 2, 50, 2000}, {10, 130, 2, 50, 2300},  // two accelerators
        {7, 71, 1, 50, 994},    {7, 72, 1, 50, 1008},   {7, 82, 1, 50, 1078},    // rarities 3 and 4
        {8, 125, 0, 50, 1000},  {8, 126, 0, 50, 1008},  {8, 63 + 124, 1, 50, 2000},
        {10, 100000, 0, 50, 50000},                                              // full
        {0, 500, 3, 50, 0},                                                      // no members
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::ExclusiveCollectPanel::TotalProcess(c.speed, c.minutes, c.accelerators, c.capacity), c.total)
            << c.speed << " x " << c.minutes << " with " << c.accelerators;
}

class EdgeZoneRulesWorld : public testsupport::WorldTest {};

TEST_F(EdgeZoneRulesWorld, CollectionSpeedAndReservedMembers) {
    // Comes first because the members and the collection data below are reached through
    // GameData::current.
    game::GameData::LoadCurrent(std::make_shared<game::GameData>());
    for (auto [uuid, rarity] : {std::pair{"a", 3}, std::pair{"b", 5}}) {
        auto m = std::make_shared<game::CharacterData>();
        m->uuid = uuid;
        m->rarity = rarity;
        game::GameData::current->characterDatas.push_back(m);
    }
    // A reference into the current game data, not a copy. CheckMemberCollect receives just a uid,
    // so the slots written here are what it has to find.
    game::ExclusiveCollectData& data = game::GameData::current->exclusiveCollectData;
    EXPECT_EQ(data.memberUids.size(), 6u);
    EXPECT_FALSE(data.IsRunning());
    // Keeps the six slots, with nullopt for an empty one. "gone" matches no character, so the
    // speed is 3 + 0 + 5 = 8.
    data.memberUids = {"a", "gone", std::nullopt, "b", std::nullopt, std::nullopt};
    EXPECT_EQ(game::ExclusiveCollectPanel::CollectSpeed(data), 8) << "a removed member counts 0";
    EXPECT_TRUE(game::ExclusiveCollectPanel::CheckMemberCollect("a"));
    // A start time turns the idle collection into a running one, and members must stay reserved in
    // both states.
    data.startTime = EdgeZoneRulesUtc(26, 0, 0);
    EXPECT_TRUE(game::ExclusiveCollectPanel::CheckMemberCollect("b")) << "also while a run goes";
    EXPECT_FALSE(game::ExclusiveCollectPanel::CheckMemberCollect("c"));
}

}  // namespace
