// The hire probabilities of this edition, the other edition's table behind the flag, and the pity
// line hidden from the friendship mode.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/roster/ProbabilityDescriptionPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/HireWorld.hpp"

namespace {

using game::ProbabilityDescriptionPanel;

// Opens the probability window from the hire page and reads its rows and pity line, while one test
// asks the percentage functions directly. ProbTexts and FallbackLine look the window up beneath
// the open HirePanel, so a test has to open the page and tap a probability button before using
// them.
class ProbabilityDescriptionPanelTest : public hiretest::HireWorld {
protected:
    std::vector<std::string> ProbTexts(const char* label) {
        std::vector<std::string> texts;
        engine::GameObject* rows = game::UIManager::FindPanel<game::HirePanel>()->GetGameObject()->Find(
            "SubPanels/ProbabilityDescriptionPanel/Window/Rows");
        // Texts come back in row order, and each row needs a child called `label` that carries a
        // Text.
        for (engine::GameObject* row : rows->Children()) texts.push_back(row->Find(label)->GetComponent<engine::Text>()->GetText());
        return texts;
    }
    engine::GameObject* FallbackLine() {
        return game::UIManager::FindPanel<game::HirePanel>()->GetGameObject()->Find(
            "SubPanels/ProbabilityDescriptionPanel/Window/FallbackLabel");
    }
};

TEST_F(ProbabilityDescriptionPanelTest, ThisEditionReadsItsBTTables) {
    OpenPage();
    ASSERT_TRUE(Tap("CommonRect/ProbButton"));
    RunFor(0.5);
    // The first four rows are the rarities and add up to 100 (60+27+10+3). The last 3% is the
    // fragment row and stands outside that sum.
    EXPECT_EQ(ProbTexts("ProbLabel"), (std::vector<std::string>{"60%", "27%", "10%", "3%", "3%"}));
    const std::vector<std::string> names = ProbTexts("NameLabel");
    // Asserted before indexing, since names[4] would read past a shorter list.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], game::StringExtensions::TranslateFormat("X星队员", 1));
    EXPECT_EQ(names[3], game::StringExtensions::TranslateFormat("X星队员", 4));
    EXPECT_EQ(names[4], game::StringExtensions::Translate("稀有角色碎片"));
    EXPECT_TRUE(FallbackLine()->ActiveSelf());
}

TEST_F(ProbabilityDescriptionPanelTest, TheFlagSelectsTheOtherTable) {
    struct Case {
        bool flag;
        std::array<int, 4> rarities;
        int fragment;
    };
    // Both rarity tables add up to 100: 60+27+10+3 and 44+30+18+8.
    for (const Case c : {Case{false, {60, 27, 10, 3}, 3}, Case{true, {44, 30, 18, 8}, 5}}) {
        game::GlobalDefine::isBTServer = c.flag;
        EXPECT_EQ(ProbabilityDescriptionPanel::rarityPercent(), c.rarities);
        EXPECT_EQ(ProbabilityDescriptionPanel::rareFragmentPercent(), c.fragment);
    }
    // The flag is static and outlives the test. The loop uses only EXPECT, so a mismatch still
    // reaches this reset.
    game::GlobalDefine::isBTServer = false;
}

TEST_F(ProbabilityDescriptionPanelTest, OpenedFromFriendshipModeThePityLineIsHidden) {
    OpenPage();
    ASSERT_TRUE(Tap("FriendshipToggle"));
    RunFor(0.2);
    ASSERT_TRUE(Tap("FriendshipRect/FPProbButton"));
    RunFor(0.5);
    EXPECT_FALSE(FallbackLine()->ActiveSelf());
    // The window is closed and opened again from the common mode, which shows that the hidden line
    // does not stay hidden.
    game::UIManager::FindPanel<game::HirePanel>()->HideSubPanel<ProbabilityDescriptionPanel>();
    RunFor(0.5);
    ASSERT_TRUE(Tap("CommonToggle"));
    RunFor(0.2);
    ASSERT_TRUE(Tap("CommonRect/ProbButton"));
    RunFor(0.5);
    EXPECT_TRUE(FallbackLine()->ActiveSelf());
}

}  // namespace
