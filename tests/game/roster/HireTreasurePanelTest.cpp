// The recruit treasure: the claim of 30 points of hire experience, the cycling row index, the clamp
// of a stored index and a refused claim, the backend scripted.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/roster/HireTreasurePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/LimitedHireWorld.hpp"

namespace {

using game::HireTreasurePanel;

// Opens the recruit treasure from the hire page's box button and checks which reward row it shows,
// whether it can be claimed and what a claim changes. A test writes the experience and the stored
// index first, since the panel takes its row and button from them when it opens. A claim goes to
// the scripted backend; success takes 30 points and moves the index on, and the panel closes
// whatever the answer.
class HireTreasurePanelTest : public hiretest::LimitedHireWorld {
protected:
    void SetUp() override {
        LimitedHireWorld::SetUp();
        // The packaged table: five rows of one, one, two, one and two rewards.
        ASSERT_EQ(game::ConfigLoader::hireTreasureConfigs().size(), 5u);
        LimitedReply("treasure/hire", [](const std::string&) { return Ok("[]"); });
    }
    // Uses EXPECT because an ASSERT cannot return from a function that yields a value. Callers
    // therefore check the pointer themselves.
    HireTreasurePanel* OpenTreasure() {
        OpenPage();
        EXPECT_TRUE(TapIn("Pages/HirePage/CommonRect/BoxButton"));
        RunFor(0.5);
        return game::UIManager::FindPanel<game::HirePanel>()->FindSubPanel<HireTreasurePanel>();
    }
    bool GetShown() { return InHirePanel("SubPanels/HireTreasurePanel/Window/GetButton")->ActiveSelf(); }
    // Counts active children only, so cells kept in the hierarchy but switched off are not taken
    // for rewards.
    int RewardCells() {
        int shown = 0;
        for (engine::GameObject* cell : InHirePanel("SubPanels/HireTreasurePanel/Window/Rewards")->Children())
            shown += cell->ActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(HireTreasurePanelTest, AClaimTakesThirtyKeepsTheRestAndHidesTheButtonUntilThirtyAgain) {
    data->hireExp = 45;
    data->flags.hireTreasureIndex = 1;
    HireTreasurePanel* treasure = OpenTreasure();
    ASSERT_TRUE(treasure && treasure->isShow());
    EXPECT_EQ(treasure->shownIndex(), 1);
    EXPECT_TRUE(GetShown());
    ASSERT_TRUE(TapIn("SubPanels/HireTreasurePanel/Window/GetButton"));
    // The points fall only once the reply has been handled: 45 - 30 = 15. The further half second
    // lets the panel finish closing.
    ASSERT_TRUE(Until([&] { return data->hireExp == 15; }));
    RunFor(0.5);
    EXPECT_FALSE(treasure->isShow());
    EXPECT_EQ(data->flags.hireTreasureIndex, 2);
    EXPECT_EQ(LimitedCalls("treasure/hire"), std::vector<std::string>{R"({"command":"hire"})"});
    EXPECT_EQ(InHirePanel("Pages/HirePage/CommonRect/ExpLabel")->GetComponent<engine::Text>()->GetText(), "15/30");

    treasure = OpenTreasure();
    EXPECT_FALSE(GetShown());
    data->hireExp = 30;
    // The experience was written straight into the data while the panel was open, so the button is
    // refreshed by hand. Exactly 30 is enough.
    treasure->RefreshButton();
    EXPECT_TRUE(GetShown());
}

TEST_F(HireTreasurePanelTest, TheIndexCyclesAndAStoredIndexPastTheTableShowsTheLastRow) {
    struct Case {
        int stored, shown, next, cells;
    };
    // The next index is counted from the row shown, not from the stored number: 40 shows row 4 and
    // wraps to 0, whereas (40 + 1) % 5 would give 1. A negative index shows row 0 and moves on to
    // 1.
    for (const Case c : {Case{4, 4, 0, 2}, Case{5, 4, 0, 2}, Case{40, 4, 0, 2}, Case{-3, 0, 1, 1}, Case{2, 2, 3, 2}}) {
        SCOPED_TRACE(c.stored);
        data->hireExp = 30;
        data->flags.hireTreasureIndex = c.stored;
        HireTreasurePanel* treasure = OpenTreasure();
        ASSERT_TRUE(treasure);
        EXPECT_EQ(treasure->shownIndex(), c.shown);
        EXPECT_EQ(RewardCells(), c.cells);
        ASSERT_TRUE(TapIn("SubPanels/HireTreasurePanel/Window/GetButton"));
        // Starting from exactly 30 makes 0 the sign that this pass's claim went through.
        ASSERT_TRUE(Until([&] { return data->hireExp == 0; }));
        EXPECT_EQ(data->flags.hireTreasureIndex, c.next);
        RunFor(2);  // past the repeat guard of the same call
    }
}

TEST_F(HireTreasurePanelTest, ARefusedClaimShowsItsMessageChangesNothingAndStillHides) {
    data->hireExp = 31;
    data->flags.hireTreasureIndex = 3;
    LimitedReply("treasure/hire", [](const std::string&) { return Refused("领取失败"); });
    HireTreasurePanel* treasure = OpenTreasure();
    ASSERT_TRUE(TapIn("SubPanels/HireTreasurePanel/Window/GetButton"));
    ASSERT_TRUE(Until([] { return HintShown("领取失败"); }));
    RunFor(0.5);
    EXPECT_FALSE(treasure->isShow());
    EXPECT_EQ(data->hireExp, 31);
    EXPECT_EQ(data->flags.hireTreasureIndex, 3);
}

TEST(HireTreasureIndex, AnEmptyTableHasNoRow) {
    // -1 stands for no row and is returned for an empty table before any clamping; otherwise 7 in
    // a table of 5 gives the last index, 4.
    EXPECT_EQ(HireTreasurePanel::ClampIndex(0, 0), -1);
    EXPECT_EQ(HireTreasurePanel::ClampIndex(7, 0), -1);
    EXPECT_EQ(HireTreasurePanel::ClampIndex(7, 5), 4);
}

// A package whose treasure table has no rows, read when the treasure first shows.
class HireTreasureEmptyTableTest : public HireTreasurePanelTest {
protected:
    void SetUp() override {
        // Skips the parent's SetUp on purpose: its row count check would read the packaged table
        // before the folder is switched. The file is written and closed before SetBaseFolder
        // points to it.
        LimitedHireWorld::SetUp();
        const std::filesystem::path package = std::filesystem::path(DataPath()) / "package";
        std::filesystem::create_directories(package / "Configs");
        std::ofstream(package / "Configs" / "HireTreasureConfig.json") << "[]";
        engine::Resources::SetBaseFolder(package.string());
    }
};

TEST_F(HireTreasureEmptyTableTest, WithNoRowsTheTreasureShowsNoRewardsAndNoButton) {
    // Twice the price of a claim, so the hidden button is due to the missing row and not to a lack
    // of points.
    data->hireExp = 60;
    HireTreasurePanel* treasure = OpenTreasure();
    ASSERT_TRUE(treasure);
    EXPECT_TRUE(game::ConfigLoader::hireTreasureConfigs().empty());
    EXPECT_EQ(treasure->shownIndex(), -1);
    EXPECT_EQ(RewardCells(), 0);
    EXPECT_FALSE(GetShown());
}

}  // namespace
