// The research reset: its price, its refusals and the backend's refund.
#include <string>

#include <gtest/gtest.h>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/STIResetPanel.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::STIResetPanel;
using game::SpaceTimeIncreaseNameType;

class STIResetPanelTest : public testsupport::ProgressionWorld {
protected:
    // With these tables one research at level 2 refunds (10 + 20) * 3 = 90: the first entry of
    // each `rankCost`, times `typeCostIncrease`. The canned answer of 77 differs on purpose from
    // that sum, so a test can tell which of the two figures reached the purse. Both tables are
    // written before the institute's content is registered.
    void SetUp() override {
        ProgressionWorld::SetUp();
        WriteTable("SpaceTimeIncreaseConfig", R"([{"nameType":13,"upgradeIncrementGains":[1,2],"typeCostIncrease":3}])");
        WriteTable("SpaceTimeIncreaseCostConfig", R"([{"level":1,"rankCost":[10,100]},{"level":2,"rankCost":[20,200]}])");
        game::RegisterSpaceTimeInstituteContent();
        Answer("data", "resetSTI", [](const backend::CallContext&) { return Ok("77"); });
    }
    // Sets up the player before any panel opens. The reset is a sub-panel, so the institute has to
    // be open first; if it doesn't open, the result is null.
    STIResetPanel* Show(int level, int badges, int items) {
        auto& data = *game::GameData::current;
        data.spaceTimeIncreaseLevelDict = {{SpaceTimeIncreaseNameType::神奇口袋, level}};
        // The badge count lives in two places, the game data and the bridge's observable value,
        // and both are set so that they agree.
        data.snowFoxBadge = badges;
        game::DataBridge::snowFoxBadge.SetValue(badges);
        if (items > 0) game::DataBridge::AddItem(STIResetPanel::RESET_ITEM_ID, items);
        auto* institute = Open<game::SpaceTimeInstitutePanel>();
        if (!institute) return nullptr;
        auto* reset = institute->ShowSubPanel<STIResetPanel>();
        Step(2);
        return reset;
    }
};

TEST_F(STIResetPanelTest, TheRefundSumsThePriceOfEveryLevelFromZero) {
    game::GameData::current->spaceTimeIncreaseLevelDict = {{SpaceTimeIncreaseNameType::神奇口袋, 2}};
    // Level 2 counts the prices of level 1 and level 2, not only the last one: (10 + 20) * 3 = 90.
    EXPECT_EQ(STIResetPanel::RebateCount(*game::GameData::current), (10 + 20) * 3);
    game::GameData::current->spaceTimeIncreaseLevelDict.clear();
    EXPECT_EQ(STIResetPanel::RebateCount(*game::GameData::current), 0);
}

TEST_F(STIResetPanelTest, AHeldItemPaysEvenWithFewBadgesAndTheBackendsRefundIsAdded) {
    // 100 badges fall short of the price of 500, so only the held item can pay. The badge count
    // must therefore still be 100 after the reset.
    auto* reset = Show(2, 100, 1);
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->costBadge());
    EXPECT_TRUE(reset->m_MaterialObject->ActiveSelf());
    EXPECT_FALSE(reset->m_BadgeObject->ActiveSelf());
    EXPECT_EQ(reset->m_RebateCountLabel->GetText(), "×90");
    const int crystals = game::DataBridge::spaceTimeCrystal.Value();
    reset->OnConfirmButtonClick();
    // The answer arrives some frames after the click, so the checks below wait for the success
    // hint.
    ASSERT_TRUE(Until([] { return HintShown("重置成功"); }));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(STIResetPanel::RESET_ITEM_ID), 0);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 100);
    EXPECT_EQ(game::DataBridge::spaceTimeCrystal.Value(), crystals + 77);  // the backend's figure, not 90
    EXPECT_TRUE(game::GameData::current->spaceTimeIncreaseLevelDict.empty());
    EXPECT_EQ(reset->rebateCount(), 0);
}

TEST_F(STIResetPanelTest, RefusalsStopBeforeTheCall) {
    // 499 is one badge below the price, the closest case that must still be refused, and the label
    // turns red.
    auto* reset = Show(2, 499, 0);
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->costBadge());
    EXPECT_EQ(reset->m_BadgeCountLabel->GetText(), "500");
    EXPECT_EQ(reset->m_BadgeCountLabel->GetColor(), (engine::Color{1, 0, 0, 1}));
    reset->OnConfirmButtonClick();
    // A call that must not happen can't be waited for, so a few frames pass before the call list
    // is checked.
    Step(5);
    EXPECT_TRUE(Calls("resetSTI").empty());
    EXPECT_EQ(game::GameData::current->spaceTimeIncreaseLevelDict.size(), 1u);

    // The first panel is hidden before the second case. Now 600 badges would cover the price, so
    // the refusal can only come from there being no research to reset.
    reset->GetGameObject()->SetActive(false);
    reset = Show(0, 600, 0);
    reset->OnConfirmButtonClick();
    EXPECT_TRUE(Until([] { return HintShown("当前已是初始状态"); }));
    EXPECT_TRUE(Calls("resetSTI").empty());
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 600);
}

}  // namespace
