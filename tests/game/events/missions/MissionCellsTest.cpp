// The mission pages' cells: member-major cells of a member tab, the status rules with their moves,
// a mission reached while shown, and the cells after the event's end.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/GameData.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/ui/RedDot.hpp"
#include "tests/game/events/missions/EventClaimWorld.hpp"

namespace {

using game::TA01MissionItem;
using game::TA01MissionPage;
using game::TA01MissionType;
using Status = game::EventMissionStatus;

// Loads a small TA01 table, opens the missions page on a chosen tab and compares its cells in two
// orders: missionItems(), the page's own list, and CellsOnScreen, the sibling order that a status
// change rearranges. Progress and received ids are written straight into GameData, so a test sets
// them before the page opens, or raises OnMissionStatusChanged afterwards to have the cells read
// them again.
class MissionCellsTest : public claimtest::EventClaimWorldTest {
protected:
    void SetUp() override {
        EventClaimWorldTest::SetUp();
        // Type 2 has two rows, 5 and 7, so with three members its tab holds 2 x 3 = 6 cells.
        WriteTable("TA01MissionConfig", R"([{"type": 0, "progress": 30, "point": 10}, {"type": 2, "progress": 5, "point": 20},
            {"type": 2, "progress": 7, "point": 40}, {"type": 3, "progress": 10, "point": 10}])");
    }
    // The TA01 missions page on its tab `tab`.
    TA01MissionPage* OpenTab(int tab) {
        // The tab index equals the mission type's number: 2 is 队员进阶 and 3 is 累计招募. A null result
        // means the panel did not open, so callers assert it before touching the page.
        TA01MissionPage* page = OpenPage<game::TimedActivity01Panel, TA01MissionPage>();
        if (!page) return nullptr;
        page->controls().tabSwitcher->SwitchTo(tab);
        Step(2);
        return page;
    }
    // Keeps the order of the cells it is given, so comparing two results checks the order as well
    // as the content.
    static std::vector<std::pair<int, int>> MembersAndThresholds(const std::vector<TA01MissionItem*>& cells) {
        std::vector<std::pair<int, int>> out;
        for (const TA01MissionItem* cell : cells) out.emplace_back(cell->memberId(), cell->config()->progress);
        return out;
    }
    // A reference into the live record, not a copy: Promotions()[60008] = 7 sets that member's
    // progress.
    static std::map<int, int>& Promotions() {
        return game::GameData::current->TA01Data.progressDict[TA01MissionType::队员进阶];
    }
};

TEST_F(MissionCellsTest, AMemberTabMakesTheCellsMemberMajor) {
    LoadEntries();
    TA01MissionPage* page = OpenTab(static_cast<int>(TA01MissionType::队员进阶));
    ASSERT_NE(page, nullptr);
    const std::vector<std::pair<int, int>> expected{{60008, 5}, {60008, 7}, {81001, 5}, {81001, 7}, {41001, 5}, {41001, 7}};
    EXPECT_EQ(MembersAndThresholds(page->missionItems()), expected);
    EXPECT_EQ(MembersAndThresholds(CellsOnScreen<TA01MissionItem>(page)), expected) << "no move while none is reached";
    for (TA01MissionItem* cell : page->missionItems()) {
        EXPECT_EQ(cell->status(), Status::Unreached);
        EXPECT_EQ(ButtonText(cell->getButton()), "去完成");
    }
    // The hire tab has no member: one cell per row.
    page->controls().tabSwitcher->SwitchTo(static_cast<int>(TA01MissionType::累计招募));
    Step(2);
    EXPECT_EQ(MembersAndThresholds(CellsOnScreen<TA01MissionItem>(page)), (std::vector<std::pair<int, int>>{{-1, 10}}));
}

TEST_F(MissionCellsTest, EachStatusShowsItsTextStateAndDotAndMovesTheCell) {
    LoadEntries();
    Promotions()[60008] = 7;  // both rows reached
    Promotions()[81001] = 5;  // row 5 reached and received
    const game::TA01MissionConfig five{TA01MissionType::队员进阶, 5, 20};
    // Received wins over reached: 81001's progress of 5 is enough for the row of 5, yet that cell
    // must read as received. The config above repeats the table row's values so that the id
    // matches the cell's.
    game::GameData::current->TA01Data.rewardReceivedIds = {five.CalculateID(81001)};
    TA01MissionPage* page = OpenTab(2);
    ASSERT_NE(page, nullptr);
    // Refreshed in list order: the last reached one first, the received one last.
    EXPECT_EQ(MembersAndThresholds(CellsOnScreen<TA01MissionItem>(page)),
              (std::vector<std::pair<int, int>>{{60008, 7}, {60008, 5}, {81001, 7}, {41001, 5}, {41001, 7}, {81001, 5}}));
    // 60008 has 7, which reaches both 5 and 7. 81001 has 5, so its row of 7 is unreached, and
    // 41001 has no entry, which counts as no progress. An unreached button stays interactable
    // because a click leads to where the mission is done.
    const struct {
        int member;
        int threshold;
        Status status;
        const char* text;
        bool interactable;
        bool dot;
    } cases[] = {
        {60008, 5, Status::Reached, "领取", true, true},     {60008, 7, Status::Reached, "领取", true, true},
        {81001, 5, Status::Received, "已领取", false, false}, {81001, 7, Status::Unreached, "去完成", true, false},
        {41001, 5, Status::Unreached, "去完成", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.member) + " " + std::to_string(c.threshold));
        TA01MissionItem* cell = nullptr;
        // Searched by member and threshold, since a cell's place on screen depends on its status.
        for (TA01MissionItem* it : page->missionItems())
            if (it->memberId() == c.member && it->config()->progress == c.threshold) cell = it;
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->status(), c.status);
        EXPECT_EQ(ButtonText(cell->getButton()), c.text);
        EXPECT_EQ(cell->getButton()->Interactable(), c.interactable);
        EXPECT_EQ(cell->redDot()->IsShow(), c.dot);
    }
    EXPECT_TRUE(page->controls().redDots[2]->IsShow());
    EXPECT_FALSE(page->controls().redDots[0]->IsShow());
    EXPECT_TRUE(TA01MissionPage::CheckRedDot());
}

TEST_F(MissionCellsTest, AMissionReachedWhileShownGoesToTheTopWithItsDotAndTheTabsDot) {
    LoadEntries();
    TA01MissionPage* page = OpenTab(2);
    ASSERT_NE(page, nullptr);
    // The dot has to be off first, or its showing at the end would prove nothing.
    ASSERT_FALSE(page->controls().redDots[2]->IsShow());
    // 7 reaches both of 41001's rows. The row of 7 is refreshed after the row of 5 and so ends up
    // above it.
    Promotions()[41001] = 7;
    // Writing the map notifies nobody; this event makes the page refresh. No Step follows, so the
    // cells must have moved by the time Invoke returns.
    TA01MissionPage::OnMissionStatusChanged.Invoke(TA01MissionType::队员进阶);
    const std::vector<TA01MissionItem*> cells = CellsOnScreen<TA01MissionItem>(page);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front()->memberId(), 41001);
    EXPECT_EQ(cells.front()->config()->progress, 7);
    EXPECT_EQ(ButtonText(cells.front()->getButton()), "领取");
    EXPECT_TRUE(cells.front()->redDot()->IsShow());
    EXPECT_TRUE(page->controls().redDots[2]->IsShow());
}

TEST_F(MissionCellsTest, TheDayAfterTheEndEveryCellReadsEndedAndAClickToastsIt) {
    LoadEntries(eventtest::EVENT_END + eventtest::EVENT_DAY - engine::text::TimeSpan(0, 1, 0, 0));
    // Would make both of 60008's cells reached and move them to the top if the event were still
    // running.
    Promotions()[60008] = 7;
    TA01MissionPage* page = OpenTab(2);
    ASSERT_NE(page, nullptr);
    // Keeps the loop below from passing on an empty list and makes front() valid.
    ASSERT_EQ(page->missionItems().size(), 6u);
    for (TA01MissionItem* cell : page->missionItems()) {
        EXPECT_EQ(ButtonText(cell->getButton()), "已结束");
        EXPECT_FALSE(cell->getButton()->Interactable());
        EXPECT_FALSE(cell->redDot()->IsShow());
    }
    EXPECT_EQ(MembersAndThresholds(CellsOnScreen<TA01MissionItem>(page)), MembersAndThresholds(page->missionItems()))
        << "an ended cell keeps its place";
    // Press invokes onClick directly, so the handler runs although the button is not interactable,
    // and has to refuse the claim by itself.
    Press(page->missionItems().front()->getButton());
    Step(2);
    EXPECT_TRUE(HintShown("活动已结束"));
    EXPECT_TRUE(Claims("timedActivity01").empty());
}

}  // namespace
