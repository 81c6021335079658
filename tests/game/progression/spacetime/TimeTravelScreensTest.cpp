// The time-travel screens: the transmigration title and back sequence, the timeline previews and the
// travel animation's figures and waits.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/media/Audio.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/TravelTimeline.hpp"
#include "game/progression/spacetime/TransmigrationInfoPanel.hpp"
#include "game/progression/spacetime/TransmigrationPanel.hpp"
#include "game/progression/spacetime/TravelAnimationPanel.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"
#include "tests/support/ScreenWorld.hpp"
#include "tests/support/UiBuilder.hpp"

namespace {

using game::BattleExecuter;
using game::BattleFieldType;

// Runs the panels inside a real battle executer: SetUp registers the content, builds a canvas and
// creates the executer on it. The tests reach the transmigration panel and its preview through the
// executer's battle UI, and find the travel animation through the UI manager, since it opens as a
// panel of its own.
class TimeTravelScreensTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterBattleExecuterContent();
        game::RegisterTravelAnimationContent();
        for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
        canvas = testsupport::MakeCanvas("BattleCanvas");
        // The creation is asynchronous and is run to its end here, with the canvas made beforehand
        // because the executer is placed under its transform.
        executer = Finish(BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(),
                                                                        nullptr));
        // The accessors below use the executer without a check. A fatal failure in SetUp keeps
        // GoogleTest from running the test body, so they are not reached with a null executer.
        ASSERT_NE(executer, nullptr);
        Step(2);
    }
    // Both accessors read the panel from the battle UI each time and keep no copy.
    game::TransmigrationPanel* transmigration() { return executer->battleUI()->transmigrationPanel.Get(); }
    game::TransmigrationInfoPanel* info() { return executer->battleUI()->transmigrationInfoPanel.Get(); }

    // Parent of the executer and also of the timeline panels that the preview test builds.
    engine::GameObject* canvas = nullptr;
    BattleExecuter* executer = nullptr;
};

TEST_F(TimeTravelScreensTest, TheTitleReadsCycleForAFailureElseVictory) {
    // SetTitle returns the panel itself, so calls can be chained.
    EXPECT_EQ(transmigration()->SetTitle(true), transmigration());
    EXPECT_EQ(transmigration()->m_TitleLabel->GetText(), game::StringExtensions::Translate("轮回"));
    transmigration()->SetTitle(false);
    EXPECT_EQ(transmigration()->m_TitleLabel->GetText(), game::StringExtensions::Translate("胜利"));
}

// Each level adds 100% to gold and experience and 10% to the crystals and the enemies. At level 1
// the preview therefore reads +100% against +200% and +10% against +20%.
TEST_F(TimeTravelScreensTest, ThePreviewComparesThisTimelineLevelWithTheNext) {
    struct Case {
        int level;
        const char *now, *next, *gold, *goldNext, *stc, *stcNext;
    } cases[] = {{0, "0", "1", "+0%", "+100%", "+0%", "+10%"}, {1, "1", "2", "+100%", "+200%", "+10%", "+20%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The level is set before Show, because the preview is filled in when it opens.
        game::GameData::current->SetCurrentTimelineLevel(c.level);
        info()->Show();
        Step(2);
        EXPECT_EQ(info()->m_LevelCurrentLabel->GetText(), c.now);
        EXPECT_EQ(info()->m_LevelPreviewLabel->GetText(), c.next);
        EXPECT_EQ(info()->m_GoldCurrentLabel->GetText(), c.gold);
        EXPECT_EQ(info()->m_GoldPreviewLabel->GetText(), c.goldNext);
        EXPECT_EQ(info()->m_ExpPreviewLabel->GetText(), c.goldNext);
        EXPECT_EQ(info()->m_STCCurrentLabel->GetText(), c.stc);
        EXPECT_EQ(info()->m_STCPreviewLabel->GetText(), c.stcNext);
        EXPECT_EQ(info()->m_EnemyAttributePreviewLabel->GetText(), c.stcNext);
        // Hidden again so that the next case opens the preview afresh with its own level.
        info()->GetGameObject()->SetActive(false);

        game::TimelineInfoPanel* alone = game::TimelineInfoPanel::Build(canvas);
        // Switching the object off and on again makes the panel go through its enabling once more,
        // after which its labels must show the present level.
        alone->GetGameObject()->SetActive(false);
        alone->GetGameObject()->SetActive(true);
        EXPECT_EQ(alone->m_CurrentLevelLabel->GetText(), c.now);
        EXPECT_EQ(alone->m_GoldAdditionLabel->GetText(), c.gold);
        // The enemies grow by the same 10% step as the crystals, hence the shared column.
        EXPECT_EQ(alone->m_EnemyAdditionLabel->GetText(), c.stc);
    }
}

TEST_F(TimeTravelScreensTest, BackEndsOnlyAfterThePreviewHasShownAndHidden) {
    game::TransmigrationPanel* panel = transmigration();
    panel->Show();
    Step(2);
    // The handle is kept and not finished, since the back sequence stays pending until someone
    // answers the preview.
    auto back = panel->OnBackButtonClick();
    Step(2);
    EXPECT_TRUE(info()->isShow());
    // Three seconds without a press show that time alone does not end the sequence or close the
    // panel behind it.
    RunFor(3);
    EXPECT_FALSE(back.IsDone());
    EXPECT_TRUE(panel->isShow());
    info()->m_ForwardButton->onClick.Invoke();  // the travel animation opens, then the preview hides
    EXPECT_TRUE(Until([&] { return back.IsDone(); }));
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::TravelAnimationPanel>());
    EXPECT_FALSE(info()->isShow());
    // The panel may still be hiding when the back sequence reports done, so its closing is waited
    // for.
    EXPECT_TRUE(Until([&] { return !panel->isShow(); }));

    // Its end button closes it, then runs what the caller set after it showed.
    auto* travel = game::UIManager::FindPanel<game::TravelAnimationPanel>();
    ASSERT_NE(travel, nullptr);
    int called = 0;
    // The callback is set on a panel that already shows, and SetCallback returns that panel. It
    // holds the counter by reference, so it must not run after this test has ended.
    EXPECT_EQ(travel->SetCallback([&] { ++called; }), travel);
    travel->EndBtnClick();
    // The callback has run by the time EndBtnClick returns, while the hiding of the panel may take
    // further frames.
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::TravelAnimationPanel>(); }));
}

// The cases are an empty list, a refused call and one reward. Only the last may show the
// first-pass block, while the block of ordinary rewards shows in all three.
TEST_F(TimeTravelScreensTest, AnEmptyOrFailedFirstPassKeepsItsBlockHidden) {
    struct Case {
        bool ok;
        const char* answer;
    } cases[] = {{true, "[]"}, {false, ""}, {true, R"([{"rewardType":1,"count":8,"itemId":0,"rarity":0}])"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The answer is registered anew for each case, and the handler copies the case because it
        // runs later, during the reward call.
        Answer("battle", "calculateRewards",
               [c](const backend::CallContext&) { return c.ok ? Ok(c.answer) : Refused("首通失败"); });
        // The list stays on the executer from one case to the next, so it is emptied to count only
        // what this case adds.
        executer->totalRewards.clear();
        transmigration()->SetBattleRewards({{game::BattleRewardType::金币, 3, 0, 0}}, true);
        // SetBattleRewards only starts the first-pass request, so its task must be finished before
        // the blocks are read.
        Finish(transmigration()->firstPassTask());
        const bool some = c.ok && std::string(c.answer) != "[]";
        EXPECT_EQ(transmigration()->rewardArea().m_FirstPassRewardObject->ActiveSelf(), some);
        // The ordinary 3 gold passed in above is not added here: the size is 0 unless the first
        // pass brings a reward.
        EXPECT_EQ(executer->totalRewards.size(), some ? 1u : 0u);
        EXPECT_TRUE(transmigration()->rewardArea().m_RewardObject->ActiveSelf());
    }
    // With no ordinary rewards and no first pass asked for, the reward block is hidden as well.
    transmigration()->SetBattleRewards({}, false);
    EXPECT_FALSE(transmigration()->rewardArea().m_RewardObject->ActiveSelf());
}

// The wait after member i is the flight time divided by the square root of i + 1. For 3 seconds
// and i = 1 that is 3 / 1.4142 = 2.1213 seconds, or 2121 ms. The calculation needs no screen, so
// the test has no fixture.
TEST(TravelAnimationWaitsTest, EachMemberWaitsTheFlightOverTheRootOfItsPlace) {
    const int want[] = {3000, 2121, 1732, 1500};
    // Adding 0.5 before the cast rounds to the nearest millisecond, since the cast alone would cut
    // the fraction off.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<int>(game::TravelTimeline::DelayAfterMember(3.0f, i) * 1000.0f + 0.5f), want[i]) << i;
}

// The panel's own figures, from the character factory of the battle sandbox.
class TravelAnimationPanelTest : public battletest::RoundLoopFixture {};

// Member i takes figure i % 2, so a figure keeps its member until the one two places later
// arrives. Counted from the start, the members appear at about 2.0, 5.0, 7.121 and 8.853 seconds,
// and the checks sit just before and just after these times.
TEST_F(TravelAnimationPanelTest, FourMembersShareTwoFiguresInTurn) {
    LoadWaves(1);
    for (int i = 0; i < 4; ++i) game::GameData::current->characterDatas.push_back(NewMember("m" + std::to_string(i)));
    const auto& members = game::GameData::current->characterDatas;
    engine::GameObject* root = engine::GameObject::CreateUI("TravelAnimationPanel", canvas);
    // The object stays inactive while its parts are built and the two fields are set, so the panel
    // first becomes active with the values of this test.
    root->SetActive(false);
    const game::TravelTimeline parts = game::TravelTimeline::Build(root);
    auto* panel = root->AddComponent<game::TravelAnimationPanel>();
    panel->m_BatchCharacterCount = 2;
    panel->m_TravelDuration = 3;
    root->SetActive(true);
    // The batch size of 2 decides how many figures are made, whatever the number of members.
    ASSERT_EQ(panel->characterAnimators().size(), 2u);
    panel->InternalShow();
    const auto& figures = panel->characterAnimators();
    auto shows = [&](int figure, int member) { return figures[figure]->characterData() == members[member]; };
    RunFor(2.05);  // 2 s of portal, then member 0
    EXPECT_TRUE(shows(0, 0));
    // Brings the time to 4.95 seconds, just short of member 1 at 5.0.
    RunFor(2.9);
    EXPECT_FALSE(shows(1, 1));
    RunFor(0.1);  // 3000 ms after member 0
    EXPECT_TRUE(shows(1, 1));
    // Brings the time to 7.05 seconds; member 2 is due at 7.121, so figure 0 still shows member 0.
    RunFor(2.0);
    EXPECT_TRUE(shows(0, 0));
    RunFor(0.1);  // 2121 ms after member 1, member 2 takes figure 0
    EXPECT_TRUE(shows(0, 2));
    // Brings the time to 8.8 seconds; member 3 is due at 8.853, so figure 1 still shows member 1.
    RunFor(1.65);
    EXPECT_TRUE(shows(1, 1));
    RunFor(0.1);  // 1732 ms after member 2, member 3 takes figure 1
    EXPECT_TRUE(shows(1, 3));
    EXPECT_TRUE(parts.animsRoot->ActiveSelf());
}

}  // namespace
