/*
 * Follows casts from the tap or Execute to their end and checks what they hold and give back. A
 * cast sets the time scale to 0, blocks input and shows the cut-in while its script waits on
 * unscaled time; when the script ends the hold is released, and only a success takes the energy.
 * Further cases refuse the cast, let its script throw or release the battle in the middle, and
 * check that the game is running afterwards.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/async/Waits.hpp"
#include "engine/media/Audio.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/skills/UseCommanderSkillPanel.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/UIBlocker.hpp"
#include "tests/game/battle/CommanderSkillFixture.hpp"

using game::BattleFieldType;
using game::CommanderSkillItem;
using game::CommanderSkillType;

namespace {

using CommanderSkillCastTest = battletest::CommanderSkillFixture;

TEST_F(CommanderSkillCastTest, ACastHoldsTheGameStillBehindTheCutInAndPaysAfterTheScript) {
    game::BattleExecuter* executer = Ready(60);
    ASSERT_NE(executer, nullptr);
    CommanderSkillItem* heal = Button(executer, CommanderSkillType::恢复);
    // The event list may already hold entries, so the test compares with this count and expects
    // exactly one more.
    const std::size_t events = game::AnalyticsAgent::events().size();
    Tap(heal);
    // No frame has been stepped since the tap, so the pause, the blocker and the cut-in must all
    // be set within the tap itself.
    EXPECT_TRUE(heal->isExecuting());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    ASSERT_TRUE(CutIn(executer)->isShow());
    EXPECT_EQ(CutIn(executer)->m_SkillNameLabel->GetText(), "Heal");
    RunFor(0.4);  // unscaled time: the script's wait goes on while the game stands
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(executer->commanderEnergy.Value(), 60);
    EXPECT_TRUE(CutIn(executer)->isShow());
    ASSERT_TRUE(RunUntil([&] { return !heal->isExecuting(); }, 1));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    // 60 less the cost of 50. The 60 seen during the script shows that the payment comes after it.
    EXPECT_EQ(executer->commanderEnergy.Value(), 10);
    // The 10 left is below the cost of 50, so the button would be off even without the cooldown.
    EXPECT_FALSE(Interactable(heal));  // the payment's notification
    EXPECT_TRUE(heal->enterCD());
    ASSERT_EQ(game::AnalyticsAgent::events().size(), events + 1);
    EXPECT_EQ(game::AnalyticsAgent::events().back(),
              std::make_pair(std::string("CommanderSkill_Use"), std::string("Heal")));
    // The cut-in may outlast the cast for a moment while it hides, so it is checked only after a
    // further 0.3 seconds.
    RunFor(0.3);
    EXPECT_FALSE(CutIn(executer)->isShow());
}

TEST_F(CommanderSkillCastTest, TheCooldownRunsOnScaledEngineTimeOnly) {
    game::BattleExecuter* executer = Ready(100);
    ASSERT_NE(executer, nullptr);
    CommanderSkillItem* heal = Button(executer, CommanderSkillType::恢复);
    Tap(heal);
    ASSERT_TRUE(RunUntil([&] { return !heal->isExecuting(); }, 1));
    ASSERT_TRUE(heal->enterCD());
    EXPECT_FLOAT_EQ(heal->cdTimer(), 1.5f);

    // The first cast left 100 - 50 = 50 energy, exactly the cost of another, so only the cooldown
    // can refuse this tap.
    Tap(heal);
    EXPECT_TRUE(HintShown("Heal cooling down")) << testing::PrintToString(Hints());
    EXPECT_FALSE(heal->isExecuting());
    EXPECT_EQ(executer->commanderEnergy.Value(), 50);

    // Another commander skill holds the time scale at 0: the cooldown stands.
    const float left = heal->cdTimer();
    // The time left was read after HintShown, which steps two frames, so their share is already
    // taken off. The 3 seconds that follow are twice the whole cooldown and would end it if it ran
    // on unscaled time.
    SetTimeScale(0);
    RunFor(3);
    EXPECT_FLOAT_EQ(heal->cdTimer(), left);
    SetTimeScale(1);
    // The battle's own speed does not hurry it.
    executer->battleSpeed.SetValue(3);
    // If the speed of 3 counted, half a second would take off 1.5, the whole cooldown. Only 0.5
    // may go, with 0.02 allowed for frame steps.
    RunFor(0.5);
    EXPECT_TRUE(heal->enterCD());
    EXPECT_NEAR(heal->cdTimer(), left - 0.5f, 0.02f);
    // The image shows the share of the cooldown still left: 0.75 of 1.5 seconds would fill half of
    // it.
    EXPECT_NEAR(heal->m_CDImage->FillAmount(), heal->cdTimer() / 1.5f, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return !heal->enterCD(); }, 1.5));
    EXPECT_FLOAT_EQ(heal->cdTimer(), 0);
    EXPECT_FLOAT_EQ(heal->m_ForegroundImage->FillAmount(), 1);
}

TEST_F(CommanderSkillCastTest, ACastWithoutAnEnemyIsRefusedWithItsHintAndNoCooldown) {
    game::BattleExecuter* executer = Ready(100);
    ASSERT_NE(executer, nullptr);
    // Cleared after Ready, which sets it to true. Level and energy are both sufficient, so the
    // absent enemy is the only reason to refuse.
    executer->hasEnemy = false;
    CommanderSkillItem* heal = Button(executer, CommanderSkillType::恢复);
    Tap(heal);
    EXPECT_TRUE(HintShown("目前无法使用指挥官技能")) << testing::PrintToString(Hints());
    EXPECT_FALSE(heal->enterCD());
    EXPECT_FALSE(heal->isExecuting());
    EXPECT_FALSE(CutIn(executer)->isShow());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(executer->commanderEnergy.Value(), 100);
}

// A commander skill whose script fails after a wait.
class FailingSkill : public game::CommanderSkillBase {
public:
    // Takes the type of 恢复 so that it uses a table row that is unlocked at level 10 and affordable
    // with 100 energy.
    FailingSkill() : CommanderSkillBase(CommanderSkillType::恢复) {}

protected:
    engine::Task<void> OnExecute() override {
        // The wait has to be unscaled: the cast holds the time scale at 0, where a scaled wait
        // would not end. It also makes the exception come from a resumed script and not from the
        // first part that runs inside Execute.
        co_await engine::DelayUnscaledAsync(0.2f);
        throw std::runtime_error("script broke");
    }
};

TEST_F(CommanderSkillCastTest, AFailedScriptReleasesThePauseAndSpendsNothing) {
    game::BattleExecuter* executer = Ready(100);
    ASSERT_NE(executer, nullptr);
    // Declared before the cast, so the task is destroyed first and the skill it runs on is still
    // there.
    FailingSkill skill;
    skill.Init(executer);
    auto cast = skill.Execute();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 1));
    // The exception does not reach the caller: the cast finishes with false, and the error goes to
    // the log, where it is looked for below.
    EXPECT_FALSE(cast.Result());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_EQ(executer->commanderEnergy.Value(), 100);
    RunFor(0.3);
    EXPECT_FALSE(CutIn(executer)->isShow());
    const auto& entries = log.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) {
        return e.type == engine::LogType::Error && e.message.find("script broke") != std::string::npos;
    }));
}

// The battle (with its buttons and their skills) goes while a cast runs: the game is not left paused.
TEST_F(CommanderSkillCastTest, ABattleReleasedDuringACastLeavesTheGameRunning) {
    game::BattleExecuter* executer = Ready(100);
    ASSERT_NE(executer, nullptr);
    Tap(Button(executer, CommanderSkillType::恢复));
    // Makes sure that the cast really holds the pause before the battle goes; otherwise the later
    // checks would pass without testing anything.
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    // From here on the test reads only global state and does not use the executer or its button
    // again.
    game::BattleExecuter::ReleaseBattleExecuter(executer);
    // Long enough for a script that survived the release to go on, so a late change to the time
    // scale or the blocker would be seen.
    RunFor(1);
    EXPECT_EQ(game::BattleExecuter::FindBattleExecuter(BattleFieldType::主战场), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

TEST_F(CommanderSkillCastTest, ACutInPlaysItsAnimationAndSound) {
    game::BattleExecuter* executer = Ready(100);
    ASSERT_NE(executer, nullptr);
    executer->SetVisible(true);
    // Drops earlier sounds so that the match below can only come from this tap. No frame is
    // stepped before the list is read, so the sound has to start with the tap.
    engine::Audio::ClearRecentSounds();
    Tap(Button(executer, CommanderSkillType::恢复));
    const auto& sounds = engine::Audio::RecentSounds();
    ASSERT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const auto& s) {
        return s.name == "CommanderSkill" && s.pitch == 1.2f && s.volume == 1;
    }));
    auto* animator = CutIn(executer)->GetGameObject()->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Show"));
}

TEST_F(CommanderSkillCastTest, ALongPressInABattleDescribesTheSkillWithoutACast) {
    game::BattleExecuter* executer = Ready(100);
    ASSERT_NE(executer, nullptr);
    CommanderSkillItem* heal = Button(executer, CommanderSkillType::恢复);
    engine::PointerEventData e;
    // Only the press is sent and no release follows, so it becomes a long press as RunUntil moves
    // the clock.
    heal->GetGameObject()->GetComponent<game::LongPressedEventTrigger>()->OnPointerDown(e);
    ASSERT_TRUE(RunUntil([] { return game::UIManager::FindPanel<game::SkillInfoPanel>() != nullptr; }, 3));
    Step(2);
    EXPECT_EQ(game::UIManager::FindPanel<game::SkillInfoPanel>()->m_NameLabel->GetText(), "Heal");
    EXPECT_FALSE(heal->isExecuting());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    // The full 100 shows that the long press did not pay for a cast.
    EXPECT_EQ(executer->commanderEnergy.Value(), 100);
}

}  // namespace
