// The institute's research page and detail: locked, new and raised researches, the price check, the
// two level-ups against the backend, and the toggle between the two lists.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseConfig.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseDetailPanel.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"
#include "game/progression/spacetime/SpaceTimePageAddition.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::SpaceTimeIncreaseNameType;
using game::SpaceTimeInstituteItem;
using game::StringExtensions;

// The tests compare these with GetColor() as whole values, so a change to a single channel of the
// price or hint colour makes them fail.
constexpr engine::Color InstituteRed{1, 0, 0, 1};
constexpr engine::Color InstituteYellow{1, 0.92f, 0.016f, 1};

// SetUp writes small research and price tables, and each test then opens the page through OpenPage
// with a chosen crystal balance and level. From there a test presses either the list item's own
// button or the button of the detail that Detail opens, and reads the result back from labels,
// game data and the record of backend calls.
class SpaceTimeInstituteTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        game::UnlockManager::SetUnlockConfigs({});
        // Row 0 ordinary and open, row 1 locked behind space-time level 3, row 2 of the retro list.
        WriteTable("SpaceTimeIncreaseConfig",
                   R"([{"nameType":0,"type":0,"unlockLevel":0,"maxUpgradeLevel":3,"upgradeIncrementGains":[2],"typeCostIncrease":1},
                       {"nameType":6,"type":1,"unlockLevel":3,"maxUpgradeLevel":20,"upgradeIncrementGains":[1,1],"typeCostIncrease":1},
                       {"nameType":11,"type":5,"unlockLevel":0,"maxUpgradeLevel":20,"upgradeIncrementGains":[1,1],"typeCostIncrease":1}])");
        // The price comes from the row of the level being reached: level 0 shows 100, level 1
        // shows 200 and level 2 shows 300. The expected prices use the first entry of rankCost.
        WriteTable("SpaceTimeIncreaseCostConfig", R"([{"level":1,"rankCost":[100,1]},{"level":2,"rankCost":[200,2]},
                                                      {"level":3,"rankCost":[300,3]}])");
        // The progress of this single row is what the level-up test reads under key 0 of
        // dailyMissionProgressDict.
        WriteTable("DailyMissionConfig", R"([{"type":7,"missionParams":[5],"activityPoint":20}])");
        game::RegisterSpaceTimeInstituteContent();
        // By default the level-up call succeeds. A test that needs a refusal registers its own
        // answer under the same name before it presses the button.
        Answer("data", "spaceTimeIncreaseLevelUp", [](const backend::CallContext&) { return Ok(R"("")"); });
        Answer("data", "refreshMissionProgress", [](const backend::CallContext&) { return Ok(R"("")"); });
    }
    // The level and the balance are set before the panel opens, so the page is first drawn from
    // them. The dictionary is replaced as a whole and holds one research, so the other two rows
    // have no stored level. Returns null when the panel does not open, which callers must assert
    // on before going further.
    game::SpaceTimePageAddition* OpenPage(int crystals, int level) {
        game::GameData::current->spaceTimeIncreaseLevelDict = {{SpaceTimeIncreaseNameType::生命增幅器, level}};
        game::DataBridge::spaceTimeCrystal.SetValue(crystals);
        institute = Open<game::SpaceTimeInstitutePanel>();
        if (!institute) return nullptr;
        Step(2);
        return institute->GetPage<game::SpaceTimePageAddition>();
    }
    // ActiveInHierarchy is also false when a parent is hidden, so a label counts as shown only if
    // everything above it is active too.
    static bool Shown(engine::Component* c) { return c->GetGameObject()->ActiveInHierarchy(); }
    // Needs a successful OpenPage first, because it looks for the detail inside the stored
    // institute. The click goes to the item itself and not to its level-up button, so it also
    // works for a locked research.
    game::SpaceTimeIncreaseDetailPanel* Detail(SpaceTimeInstituteItem* item) {
        item->OnItemClick();
        Step(2);
        return institute->FindSubPanel<game::SpaceTimeIncreaseDetailPanel>();
    }

    // Set by OpenPage and null until then; the test does not own the panel.
    game::SpaceTimeInstitutePanel* institute = nullptr;
};

TEST_F(SpaceTimeInstituteTest, ALockedResearchShowsItsHintAndNoPrice) {
    auto* page = OpenPage(1000, 0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->items().size(), 3u);
    SpaceTimeInstituteItem* locked = page->items()[1];
    // The 3 is the unlockLevel of row 1, so the hint must follow if that row changes.
    const std::string hint = StringExtensions::TranslateFormat("时空等级X解锁", 3);
    EXPECT_EQ(locked->m_LevelLabel->GetText(), StringExtensions::Translate("未激活"));
    EXPECT_TRUE(Shown(locked->m_UnlockHintLabel));
    EXPECT_EQ(locked->m_UnlockHintLabel->GetText(), hint);
    EXPECT_FALSE(locked->m_CrystalCostGO->ActiveInHierarchy());
    EXPECT_FALSE(locked->m_Button->IsInteractable());
    // A locked research still opens its detail, where the cost label carries the unlock hint in
    // place of a price.
    auto* detail = Detail(locked);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_CostLabel->GetText(), hint);
    EXPECT_EQ(detail->m_CostLabel->GetColor(), InstituteYellow);
    EXPECT_FALSE(detail->m_CostIcon->ActiveSelf());
    EXPECT_FALSE(detail->m_Button->IsInteractable());
    // Even pressed, a locked research is not asked for.
    locked->OnBtnClick();
    // The extra frames give an unwanted call time to be recorded; without them the empty check
    // could pass too early.
    Step(5);
    EXPECT_TRUE(Calls("spaceTimeIncreaseLevelUp").empty());
}

TEST_F(SpaceTimeInstituteTest, LevelZeroShowsNoBonusAndLevelOneAfter) {
    auto* page = OpenPage(1000, 0);
    ASSERT_NE(page, nullptr);
    SpaceTimeInstituteItem* item = page->items()[0];
    // At level 0 there is no present bonus to show, while the detail already previews the bonus of
    // level 1.
    EXPECT_FALSE(Shown(item->m_BuffLabel));
    EXPECT_EQ(item->m_CostLabel->GetText(), "100");
    EXPECT_EQ(item->m_CostLabel->GetColor(), engine::Color::White());
    auto* detail = Detail(item);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_LevelBeforeLabel->GetText(), StringExtensions::Translate("无等级"));
    EXPECT_EQ(detail->m_LevelAfterLabel->GetText(), game::SpaceTimeIncrementManager::GetSpaceTimeIncreaseLevelString(1));
    // Row 0 has the gain list [2], which gives 2% at level 1.
    EXPECT_EQ(detail->m_BuffAfterLabel->GetText(), "2%");
    EXPECT_EQ(detail->m_Slider->Value(), 0);
}

// At level 1 the next step costs 200, so a balance of 199 is the closest one that must fail. The
// refusal comes from the client's own check: a hint appears, no call is recorded and the balance
// stays at 199.
TEST_F(SpaceTimeInstituteTest, OneCrystalShortIsRedAndRefusedBeforeTheCall) {
    auto* page = OpenPage(199, 1);
    ASSERT_NE(page, nullptr);
    SpaceTimeInstituteItem* item = page->items()[0];
    EXPECT_EQ(item->m_CostLabel->GetText(), "200");
    EXPECT_EQ(item->m_CostLabel->GetColor(), InstituteRed);
    item->OnBtnClick();
    EXPECT_TRUE(Until([] { return HintShown(StringExtensions::TranslateAppend("时空水晶", {"余额不足"})); }));
    Step(5);
    EXPECT_TRUE(Calls("spaceTimeIncreaseLevelUp").empty());
    EXPECT_EQ(game::DataBridge::spaceTimeCrystal.Value(), 199);
}

// The detail's button and the item's button both raise the level and take the price, but only the
// item's button adds to the daily mission. The detail goes first, so the progress can be checked
// as still absent before the quick press brings it to 1.
TEST_F(SpaceTimeInstituteTest, OnlyTheQuickLevelUpCountsTheMission) {
    auto* page = OpenPage(1000, 1);
    ASSERT_NE(page, nullptr);
    SpaceTimeInstituteItem* item = page->items()[0];
    // Held by reference, so the later checks see progress that is added after this line.
    const auto& progress = game::GameData::current->flags.dailyMissionProgressDict;
    auto* detail = Detail(item);
    ASSERT_NE(detail, nullptr);
    detail->OnBtnClick();
    ASSERT_TRUE(Until([] { return game::GameData::current->spaceTimeIncreaseLevelDict[SpaceTimeIncreaseNameType::生命增幅器] == 2; }));
    // The step from level 1 to 2 costs 200, and 1000 - 200 = 800.
    EXPECT_EQ(game::DataBridge::spaceTimeCrystal.Value(), 800);
    EXPECT_EQ(detail->m_LevelBeforeLabel->GetText(), game::SpaceTimeIncrementManager::GetSpaceTimeIncreaseLevelString(2));
    EXPECT_EQ(item->m_CostLabel->GetText(), "300");  // the page refreshed with the panel
    EXPECT_FALSE(progress.contains(0));

    RunFor(0.3);  // past the quick-repeat guard
    item->OnBtnClick();
    ASSERT_TRUE(Until([] { return game::GameData::current->spaceTimeIncreaseLevelDict[SpaceTimeIncreaseNameType::生命增幅器] == 3; }));
    // The step from level 2 to 3 costs 300, and 800 - 300 = 500.
    EXPECT_EQ(game::DataBridge::spaceTimeCrystal.Value(), 500);
    EXPECT_EQ(progress.at(0), 1);
    EXPECT_EQ(Calls("spaceTimeIncreaseLevelUp").size(), 2u);
    // At the highest level the price display (holding the button) goes and the mark shows.
    EXPECT_FALSE(item->m_CrystalCostGO->ActiveSelf());
    // The button is hidden through its parent, so this asks for the state in the hierarchy and not
    // for the button's own flag.
    EXPECT_FALSE(item->m_Button->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(item->m_MaxLevelHintGO->ActiveSelf());
    SetWallClock(engine::Clock::UtcNowMilliseconds() / 1000 + 1);
    item->OnBtnClick();
    Step(5);
    // Level 3 is the maxUpgradeLevel of row 0, so the press sends nothing and the count stays at
    // the two earlier calls.
    EXPECT_EQ(Calls("spaceTimeIncreaseLevelUp").size(), 2u);
    // The detail is redrawn by hand here, so that its button and arrow are checked against level
    // 3.
    detail->RefreshItem();
    EXPECT_FALSE(detail->m_Button->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(detail->m_LevelArrowGO->ActiveSelf());
}

TEST_F(SpaceTimeInstituteTest, AFailedQuickLevelUpShowsTheMessageAndChangesNothing) {
    // Replaces the successful answer from SetUp. The balance of 1000 covers the price of 200, so
    // the press passes the client's check and it is the backend that refuses.
    Answer("data", "spaceTimeIncreaseLevelUp", [](const backend::CallContext&) { return Refused("时空水晶余额不足"); });
    auto* page = OpenPage(1000, 1);
    ASSERT_NE(page, nullptr);
    page->items()[0]->OnBtnClick();
    EXPECT_TRUE(Until([] { return HintShown("时空水晶余额不足"); }));
    // Level and balance change only after a successful answer, so a refusal leaves nothing to roll
    // back.
    EXPECT_EQ(game::GameData::current->spaceTimeIncreaseLevelDict[SpaceTimeIncreaseNameType::生命增幅器], 1);
    EXPECT_EQ(game::DataBridge::spaceTimeCrystal.Value(), 1000);
}

TEST_F(SpaceTimeInstituteTest, TheToggleSwitchesBetweenTheOrdinaryAndTheRetroList) {
    auto* page = OpenPage(1000, 0);
    ASSERT_NE(page, nullptr);
    // Gives one digit per item in table order, 1 for active. The items of both lists exist at all
    // times and the toggle only switches their objects on and off.
    auto shown = [page] {
        std::string s;
        for (SpaceTimeInstituteItem* item : page->items()) s += item->GetGameObject()->ActiveSelf() ? "1" : "0";
        return s;
    };
    // Rows 0 and 1 belong to the ordinary list, the locked one included, and row 2 to the retro
    // list.
    EXPECT_EQ(shown(), "110");
    // The list switches within SetIsOn, so no frame has to pass before the check.
    page->m_SpaceTimeIncreaseToggle->SetIsOn(false);
    EXPECT_EQ(shown(), "001");
    page->m_SpaceTimeIncreaseToggle->SetIsOn(true);
    EXPECT_EQ(shown(), "110");
}

}  // namespace
