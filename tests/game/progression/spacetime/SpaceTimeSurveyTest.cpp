// The survey: the result panel's items and skip sequence, the charge and the finds booked after it
// closes, the decomposition of finds past the maximum, and the collection page.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"
#include "game/progression/spacetime/SpaceTimePagePokedex.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"
#include "game/progression/spacetime/SpaceTimeSurveyResultPanel.hpp"
#include "game/roster/SlotMachinePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::SpaceTimeSurveyResultPanel;
using game::SpaceTimeSurveyType;
using game::StringExtensions;

// The constants are named after the numbers that the tables and the backend answers use for these
// types, so a find of 3 in an answer is SurveyThree.
constexpr SpaceTimeSurveyType SurveyThree = SpaceTimeSurveyType::悬浮石球;
constexpr SpaceTimeSurveyType SurveySeven = SpaceTimeSurveyType::记忆豆;

// A test sets the finds already owned, fixes the backend's answer with AnswerSurvey and starts the
// draw with Survey, which returns once the result panel shows. The test then steps the panel on
// with Skip, and only its closing books the charge, the finds and the decomposed crystals.
class SpaceTimeSurveyTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        game::UnlockManager::SetUnlockConfigs({});
        // Levels 0 to 3; the maximum takes 2 + 3 + 4 = 9 finds.
        WriteTable("SpaceTimeSurveyLevelupConfig",
                   R"([{"level":0,"needExp":2},{"level":1,"needExp":3},{"level":2,"needExp":4},{"level":3,"needExp":0}])");
        // The collection shows additionParam times the level, and its items follow the row order,
        // so type 7 is at index 1.
        WriteTable("SpaceTimeSurveyConfig", R"([{"name":3,"additionParam":2},{"name":7,"additionParam":5}])");
        game::RegisterSpaceTimeInstituteContent();
        // Enough for a survey of ten: each find costs 1 energy and 500000 crystals, so ten take
        // all 10 energy and 5000000 of the crystals.
        game::DataBridge::spaceTimeEnergy.SetValue(10);
        game::DataBridge::spaceTimeCrystal.SetValue(6000000);
    }
    // The text is a JSON list with one type number per find. The handler keeps its own copy,
    // because it runs later, when the page makes the call.
    void AnswerSurvey(const std::string& types) {
        Answer("data", "spaceTimeSurvey", [types](const backend::CallContext&) { return Ok(types); });
    }
    game::SpaceTimeInstitutePanel* OpenInstitute() {
        auto* institute = Open<game::SpaceTimeInstitutePanel>();
        Step(2);
        return institute;
    }
    // Looks the panel up anew on each call and gives null while the institute is not open, so it
    // can be polled from Until.
    static SpaceTimeSurveyResultPanel* Result() {
        auto* institute = game::UIManager::FindPanel<game::SpaceTimeInstitutePanel>();
        return institute ? institute->FindSubPanel<SpaceTimeSurveyResultPanel>() : nullptr;
    }
    // Starts a survey of the page and waits for its result panel.
    SpaceTimeSurveyResultPanel* Survey(int count) {
        auto* institute = OpenInstitute();
        if (!institute) return nullptr;
        auto* page = dynamic_cast<game::SpaceTimePageSurvey*>(institute->ShowPage<game::SpaceTimePageSurvey>());
        if (!page) return nullptr;
        Step(2);
        // The task is let go and not finished here, because it runs on past the closing of the
        // result panel, and the test has yet to press Skip for that.
        page->Survey(count).Forget();
        if (!Until([] { return Result() && Result()->isShow(); }, 10)) return nullptr;
        return Result();
    }
    // Reads the stored finds of a type, which stay as they were until the result has closed.
    static int Exp(SpaceTimeSurveyType type) { return game::SpaceTimePageSurvey::SurveyExp(type); }
};

TEST_F(SpaceTimeSurveyTest, TenFindsShowOneItemPerTypeNewOnesFirstAndChargeAfterClosing) {
    // Type 3 is already known with one find and type 7 is not, which decides both the new mark and
    // the order of the items.
    game::GameData::current->spaceTimeSurveyDict = {{SurveyThree, 1}};
    AnswerSurvey("[3,7,3,3,3,3,3,3,3,3]");
    SpaceTimeSurveyResultPanel* result = Survey(10);
    ASSERT_NE(result, nullptr);
    // Type 3 comes first in the answer, yet type 7 is listed first because it is new. The nine
    // finds of type 3 share one item.
    ASSERT_EQ(result->needShowTypes(), (std::vector<SpaceTimeSurveyType>{SurveySeven, SurveyThree}));
    ASSERT_EQ(result->items().size(), 2u);
    auto* fresh = result->items()[0];
    auto* known = result->items()[1];
    EXPECT_TRUE(fresh->m_NewObject->ActiveSelf());
    EXPECT_FALSE(known->m_NewObject->ActiveSelf());
    EXPECT_EQ(fresh->addedExp(), 1);
    EXPECT_EQ(known->addedExp(), 9);
    // One find is below the 2 that level 0 needs, so the item starts at level 0.
    EXPECT_EQ(known->m_LevelLabel->GetText(), StringExtensions::Translate("变异等级") + "：0");
    EXPECT_EQ(known->m_ProgressLabel->GetText(), "1/2");
    // Nothing is charged while the result shows.
    EXPECT_EQ(game::DataBridge::spaceTimeEnergy.Value(), 10);
    EXPECT_EQ(Exp(SurveyThree), 1);
    result->Skip();  // the wait
    result->Skip();  // the runs
    // Two presses bring the panel to its final figures. Type 3 goes from 1 to 10 finds and so
    // passes the level starts at 2, 5 and 9, which is the +3 in its label.
    EXPECT_TRUE(result->tweenCompleted());
    // 1 + 9 = 10 passes level 3 (9): two levels shown in yellow beside the old one, the mark shown.
    EXPECT_EQ(known->m_LevelLabel->GetText(),
              StringExtensions::Translate("变异等级") + "：0(" + StringExtensions::Colorful("+3", {1, 0.92f, 0.016f, 1}) + ")");
    EXPECT_TRUE(known->m_DecompObject->ActiveSelf());
    EXPECT_FALSE(fresh->m_DecompObject->ActiveSelf());
    result->Skip();  // closes
    // The booking follows the closing with some delay, so the test waits for the energy before it
    // reads the other values.
    ASSERT_TRUE(Until([] { return game::DataBridge::spaceTimeEnergy.Value() == 0; }));
    // Ten finds at 500000 each: 6000000 - 5000000 = 1000000.
    EXPECT_EQ(game::DataBridge::spaceTimeCrystal.Value(), 1000000);
    EXPECT_EQ(Exp(SurveySeven), 1);
    EXPECT_EQ(Exp(SurveyThree), 9);  // 8 counted, the ninth find past the maximum decomposed
    // One find too many gives 300000 unpurified crystals. This is waited for separately, as it
    // need not arrive together with the charge.
    ASSERT_TRUE(Until([] { return game::GameData::current->unpurifiedSpaceTimeCrystal == 300000; }));
}

TEST_F(SpaceTimeSurveyTest, AFullTypeDoesNotRunAndEachFindIsDecomposed) {
    // Nine finds are exactly the maximum, so the next one cannot count.
    game::GameData::current->spaceTimeSurveyDict = {{SurveyThree, 9}};
    AnswerSurvey("[3]");
    SpaceTimeSurveyResultPanel* result = Survey(1);
    ASSERT_NE(result, nullptr);
    auto* item = result->items().at(0);
    EXPECT_EQ(item->m_ProgressLabel->GetText(), StringExtensions::Translate("已满级"));
    EXPECT_EQ(item->m_NewProgressImage->FillAmount(), 1);
    // These frames outlast the panel's opening wait, so the check below sees the time at which a
    // type with room left would be running.
    Step(130);  // the wait is over and nothing runs
    EXPECT_FALSE(item->running());
    EXPECT_EQ(item->m_ProgressLabel->GetText(), StringExtensions::Translate("已满级"));
    result->Skip();  // the panel's wait ended on its own: this marks the runs complete
    // Since the wait ended by itself, two presses are enough here: the first completes the runs
    // with the panel still open, the second closes it.
    EXPECT_TRUE(result->isShow());
    result->Skip();
    ASSERT_TRUE(Until([] { return game::GameData::current->unpurifiedSpaceTimeCrystal == 300000; }));
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::RewardPanel>());
    EXPECT_EQ(Exp(SurveyThree), 9);
    // A find that is decomposed costs the same as one that counts: 6000000 - 500000 = 5500000.
    EXPECT_EQ(game::DataBridge::spaceTimeCrystal.Value(), 5500000);
}

TEST_F(SpaceTimeSurveyTest, OneShortFoundThreeTimesGainsOneAndDecomposesTwo) {
    // With 8 finds owned and a maximum of 9, one of the three new finds counts and two are
    // decomposed, for 2 * 300000 = 600000.
    game::GameData::current->spaceTimeSurveyDict = {{SurveyThree, 8}};
    AnswerSurvey("[3,3,3,7,7,7,7,7,7,7]");
    SpaceTimeSurveyResultPanel* result = Survey(10);
    ASSERT_NE(result, nullptr);
    // Type 7 is new and takes index 0, so the known type 3 is at index 1 although it leads the
    // answer.
    auto* item = result->items().at(1);
    ASSERT_EQ(item->type(), SurveyThree);
    EXPECT_EQ(item->m_ProgressLabel->GetText(), "3/9");  // level 2 starts at 5
    result->Skip();
    result->Skip();
    result->Skip();
    ASSERT_TRUE(Until([] { return game::GameData::current->unpurifiedSpaceTimeCrystal == 600000; }));
    EXPECT_EQ(Exp(SurveyThree), 9);
    // Seven finds from none stay below the maximum of 9, so all of them count.
    EXPECT_EQ(Exp(SurveySeven), 7);
}

TEST_F(SpaceTimeSurveyTest, ShortOfEnergyOrAFailedCallChargesNothing) {
    // Nine energy is one short for a survey of ten but enough for a single one, so the same
    // balance serves both halves of the test.
    game::DataBridge::spaceTimeEnergy.SetValue(9);
    AnswerSurvey("[3]");
    auto* institute = OpenInstitute();
    ASSERT_NE(institute, nullptr);
    auto* page = dynamic_cast<game::SpaceTimePageSurvey*>(institute->ShowPage<game::SpaceTimePageSurvey>());
    ASSERT_NE(page, nullptr);
    // No result panel opens on this path, so the task ends by itself and can be waited for.
    Finish(page->Survey(10));
    EXPECT_TRUE(Calls("spaceTimeSurvey").empty());
    // The single survey passes the energy check and reaches the backend, which refuses it.
    Answer("data", "spaceTimeSurvey", [](const backend::CallContext&) { return Refused("时空能量余额不足"); });
    Finish(page->Survey(1), 10);
    EXPECT_TRUE(HintShown("时空能量余额不足"));
    EXPECT_FALSE(Result()->isShow());
    EXPECT_EQ(game::DataBridge::spaceTimeEnergy.Value(), 9);
    EXPECT_EQ(game::DataBridge::spaceTimeCrystal.Value(), 6000000);
}

TEST_F(SpaceTimeSurveyTest, TheCollectionShowsEveryTypeAndItsFocus) {
    game::GameData::current->spaceTimeSurveyDict = {{SurveySeven, 6}};  // level 2, 1 within
    auto* institute = OpenInstitute();
    ASSERT_NE(institute, nullptr);
    institute->ShowPage<game::SpaceTimePagePokedex>();
    Step(2);
    auto* pokedex = institute->GetPage<game::SpaceTimePagePokedex>();
    ASSERT_NE(pokedex, nullptr);
    ASSERT_EQ(pokedex->items().size(), 2u);
    // Level 2 times the additionParam of 5 gives 10%.
    EXPECT_EQ(pokedex->items()[1]->m_AttributeLabel->GetText(), "+10%");
    EXPECT_EQ(pokedex->items()[1]->m_LevelLabel->GetText(), StringExtensions::Translate("等级", {}, "2"));
    pokedex->items()[1]->OnClick();
    // The click moves the focus at once, so the labels below are read without a step.
    EXPECT_EQ(pokedex->currentFocus(), SurveySeven);
    EXPECT_EQ(pokedex->m_LevelLabel->GetText(), StringExtensions::Translate("异变等级") + "：2");
    EXPECT_EQ(pokedex->m_ProgressLabel->GetText(), "1/9");
    // The bar holds the total number of finds, 6, while the label counts the 1 find since level 2
    // began at 5.
    EXPECT_EQ(pokedex->m_ProgressBar->Value(), 6);
}

}  // namespace
