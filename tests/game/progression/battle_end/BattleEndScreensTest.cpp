// The screens that close a battle: the victory screen per battle field with its countdown, rating
// prompt and first pass, the defeat screen with revive and retry, and the challenge result.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/media/Audio.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/progression/battle_end/BattleRewardItem.hpp"
#include "game/progression/battle_end/ChallengeResultPanel.hpp"
#include "game/progression/battle_end/LosePanel.hpp"
#include "game/progression/battle_end/WinPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/support/ScreenWorld.hpp"
#include "tests/support/UiBuilder.hpp"

namespace {

using game::BattleExecuter;
using game::BattleFieldType;
using game::BattleReward;
using game::BattleRewardType;

using game::Tr;

// The screens belong to the BattleUI of a single executer, which the fixture creates on the main
// field without running a battle. Tests set the executer's field, revive flag and rewards first
// and show a panel afterwards, because the panel chooses its parts and countdown from them. RunFor
// then moves the clock to just before or just after a tick, where labels and timers are read.
// Unlock rules, backend answers and the video player are replaced per test, so each outcome can be
// forced.
game::Reward GoldReward(int count) {
    game::Reward reward;
    reward.rewardType = game::RewardType::金币;
    reward.count = count;
    return reward;
}

class BattleEndScreensTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // Read before the executer and its screens are made and before a test replaces the rules.
        // The lock label keeps the text of this moment, so it is what the tests must compare with
        // later.
        lockHint = game::UnlockManager::GetUnlockDescription(game::UnlockType::连续战斗);
        game::RegisterBattleExecuterContent();
        for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
        canvas = testsupport::MakeCanvas("BattleCanvas");
        executer = Finish(BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(),
                                                                        nullptr));
        ASSERT_NE(executer, nullptr);
        Step(2);
    }
    void TearDown() override {
        // The flag is static and would carry over into the next test, so it is put back even when
        // the test that set it has failed.
        game::GlobalDefine::isBTServer = false;
        ScreenWorldTest::TearDown();
    }
    // Locking uses one row at 90-1, beyond the progress these tests use. Unlocking uses an empty
    // table, because a type without a row is open.
    static void LockAutoContinue(bool locked) {
        if (locked) game::UnlockManager::SetUnlockConfigs({{game::UnlockType::连续战斗, 90, 1}});
        else game::UnlockManager::SetUnlockConfigs({});
    }
    // The field has to be set before Show, which lays the screen out for it. The two steps let the
    // shown panel update before its parts are read.
    game::WinPanel* Win(BattleFieldType field) {
        executer->battleFieldType = field;
        game::WinPanel* win = executer->battleUI()->winPanel.Get();
        win->Show();
        Step(2);
        return win;
    }
    // A null part counts as not shown, so a check on an absent part gives false instead of reading
    // through the pointer. The overloads exist because panels hold some parts as components and
    // others as plain objects.
    static bool Shown(const engine::Component* part) { return part && part->GetGameObject()->ActiveSelf(); }
    static bool Shown(const engine::GameObject* part) { return part && part->ActiveSelf(); }

    engine::GameObject* canvas = nullptr;
    BattleExecuter* executer = nullptr;
    std::string lockHint;  // as the screen was made
};

TEST_F(BattleEndScreensTest, TheVictoryScreenFollowsItsBattleField) {
    // The last five flags are the expected level label, continue button, back button, lock mark
    // and reward area. The locked flag matters to the main field only: 战斗特训 runs with the rule
    // locked and still expects no lock mark.
    struct Case {
        BattleFieldType field;
        bool locked;
        bool level, cont, back, lockMark, area;
    } cases[] = {
        {BattleFieldType::主战场, true, true, true, true, true, true},
        {BattleFieldType::主战场, false, true, true, true, false, true},
        {BattleFieldType::战斗特训, true, true, true, true, false, true},
        {BattleFieldType::极寒区域, false, true, true, true, false, true},
        {BattleFieldType::雪狐行动, false, false, false, true, false, false},
        {BattleFieldType::精英悬赏, false, false, false, true, false, true},
        {BattleFieldType::仿生暴走, false, false, false, true, false, true},
        {BattleFieldType::异元入侵, false, false, false, true, false, false},
        {BattleFieldType::测试场景, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.field));
        LockAutoContinue(c.locked);
        game::WinPanel* win = executer->battleUI()->winPanel.Get();
        // One gold line is set even for fields whose reward area must stay hidden, so a hidden
        // area comes from the field and not from empty loot.
        win->SetBattleRewards({{BattleRewardType::金币, 5, 0, 0}}, false);
        win = Win(c.field);
        EXPECT_EQ(Shown(win->m_LevelLabel.Get()), c.level);
        EXPECT_EQ(Shown(win->m_ContinueBtn.Get()), c.cont);
        EXPECT_EQ(Shown(win->m_BackButton.Get()), c.back);
        // For these four fields the lockMark column is not compared. 测试场景 has no continue button
        // either, but its mark is expected to be hidden.
        if (c.field != BattleFieldType::雪狐行动 && c.field != BattleFieldType::精英悬赏 &&
            c.field != BattleFieldType::仿生暴走 && c.field != BattleFieldType::异元入侵) {
            EXPECT_EQ(Shown(win->m_ContinueButtonLockObject.Get()), c.lockMark);
        }
        EXPECT_EQ(Shown(win->rewardArea().m_RewardObject.Get()), c.area);
        if (!c.cont) {
            EXPECT_FALSE(Shown(win->rewardArea().m_FirstPassRewardObject.Get()));
        }
        // All cases share the same panel, so it is switched off here and the next field shows it
        // from a hidden state.
        win->GetGameObject()->SetActive(false);
    }
}

TEST_F(BattleEndScreensTest, BeforeContinuousBattlesUnlockTheMainFieldOffersNoCountdown) {
    LockAutoContinue(true);
    game::WinPanel* win = Win(BattleFieldType::主战场);
    EXPECT_TRUE(Shown(win->m_ContinueButtonLockObject.Get()));
    EXPECT_FALSE(win->m_ContinueBtn->IsInteractable());
    EXPECT_EQ(win->m_ContinueButtonLabel->GetText(), Tr("继续战斗"));
    // The label still carries the hint from when the screen was made, not one for the 90-1 row set
    // at the start of this test.
    EXPECT_EQ(win->m_ContinueButtonLockInfoLabel->GetText(), lockHint);
    // A running countdown of five would have ended at 5.5 s, so 8 s is long enough to show that
    // none was started.
    RunFor(8);
    EXPECT_FALSE(win->autoContinueRunning());
    EXPECT_TRUE(win->isShow());
}

TEST_F(BattleEndScreensTest, ATrainingWinContinuesByItselfAfterTheFifthTick) {
    LockAutoContinue(false);
    game::WinPanel* win = Win(BattleFieldType::战斗特训);
    EXPECT_EQ(win->m_ContinueButtonLabel->GetText(), Tr("继续战斗") + "(5)");
    // The first tick comes at 1.5 s and not at 1 s, so the full (5) is still on the button at 1.4
    // s.
    RunFor(1.4);
    EXPECT_EQ(win->m_ContinueButtonLabel->GetText(), Tr("继续战斗") + "(5)");
    RunFor(0.2);  // the first tick at 1.5 s
    EXPECT_EQ(win->m_ContinueButtonLabel->GetText(), Tr("继续战斗") + "(4)");
    RunFor(3.8);  // 5.4 s: the fifth tick still to come
    // Ticks at 1.5, 2.5, 3.5 and 4.5 s have taken the timer from 5 to 1.
    EXPECT_EQ(win->autoContinueTimer(), 1);
    EXPECT_TRUE(win->isShow());
    // This crosses 5.5 s. The fifth tick brings the timer to 0 and ends the countdown, while the
    // panel may need a little longer to close, hence the polling below.
    RunFor(0.2);
    EXPECT_EQ(win->autoContinueTimer(), 0);
    EXPECT_FALSE(win->autoContinueRunning());
    EXPECT_TRUE(Until([&] { return !win->isShow(); }));
}

TEST_F(BattleEndScreensTest, TheRatingPromptComesOnlyAtItsEarlyLevels) {
    // The wanted cases have the top level at 2-5, 2-10 or 2-20 in timeline 0, the current level
    // equal to it or one above, and no rating reward received. Top 2-6 with current 2-7 fails
    // because 2-6 is not one of those levels, and 3-5 with 3-6 fails on the chapter. Top 2-5 with
    // current 3-1 fails because the player is already in another chapter.
    struct Case {
        int topChapter, topLevel, topTimeline, chapter, level;
        bool rated;
        bool want;
    } cases[] = {
        {2, 5, 0, 2, 5, false, true},  {2, 5, 0, 2, 6, false, true},  {2, 5, 0, 2, 4, false, false},
        {2, 5, 0, 3, 1, false, false}, {2, 6, 0, 2, 7, false, false}, {3, 5, 0, 3, 6, false, false},
        {2, 5, 1, 2, 6, false, false}, {2, 5, 0, 2, 6, true, false},  {2, 10, 0, 2, 11, false, true},
        {2, 20, 0, 2, 20, false, true},
    };
    game::GameData& data = *game::GameData::current;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.topChapter) + "-" + std::to_string(c.topLevel) + " at " +
                     std::to_string(c.chapter) + "-" + std::to_string(c.level));
        data.topChapter = c.topChapter;
        data.topLevel = c.topLevel;
        // Top and current timeline move together, so the case with timeline 1 differs from the
        // accepted 2-5 at 2-6 only by the timeline itself.
        data.SetTopTimelineLevel(c.topTimeline);
        data.SetCurrentTimelineLevel(c.topTimeline);
        data.currentChapter = c.chapter;
        data.currentLevel = c.level;
        // The list outlives a case, so without this the one rated case would turn down the two
        // that follow it.
        data.flags.settingRewardReceived.clear();
        if (c.rated) data.flags.settingRewardReceived.push_back(game::SettingRewardType::Rating);
        EXPECT_EQ(game::WinPanel::CheckNeedShowRating(), c.want);
    }
    // This is again the 2-5 at 2-6 combination that was accepted in the table, so the refusal
    // below can come only from the BT flag.
    data.topChapter = 2;
    data.topLevel = 5;
    data.SetTopTimelineLevel(0);
    data.SetCurrentTimelineLevel(0);
    data.currentChapter = 2;
    data.currentLevel = 6;
    data.flags.settingRewardReceived.clear();
    game::GlobalDefine::isBTServer = true;
    EXPECT_FALSE(game::WinPanel::CheckNeedShowRating());
}

TEST_F(BattleEndScreensTest, AFirstPassMergesItsRewardsAndShowsThemOnlyWhenThereAreSome) {
    // The battle starts with one line of 20 gold. The first answer adds 300 gold to that line,
    // giving 320, and kind 7 as a second line. An empty answer and a refused call both leave the
    // single line and hide the first-pass block.
    struct Case {
        const char* answer;
        bool ok;
        std::size_t lines;
        bool block;
    } cases[] = {
        {R"([{"rewardType":0,"count":300,"itemId":0,"rarity":0},{"rewardType":7,"count":40,"itemId":0,"rarity":0}])",
         true, 2, true},
        {"[]", true, 1, false},
        {"", false, 1, false},
    };
    game::GameData::current->topChapter = 2;
    game::GameData::current->topLevel = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The handler captures the case by value, so it does not depend on the loop's reference
        // when the backend calls it later.
        Answer("battle", "calculateRewards", [c](const backend::CallContext&) {
            return c.ok ? Ok(c.answer) : Refused("首通失败");
        });
        // The total is reset for each case, because the previous one may have merged rewards into
        // it.
        executer->totalRewards = {{BattleRewardType::金币, 20, 0, 0}};
        const std::size_t hintsBefore = Hints().size();
        game::WinPanel* win = executer->battleUI()->winPanel.Get();
        win->SetBattleRewards({{BattleRewardType::金币, 20, 0, 0}}, true);
        // The request runs as a task; counting the lines before it ends would see the total as it
        // was before the merge.
        Finish(win->firstPassTask());
        EXPECT_EQ(executer->totalRewards.size(), c.lines);
        if (c.ok && c.lines == 2) {
            EXPECT_EQ(executer->totalRewards[0].count, 320u);
        }
        EXPECT_EQ(Shown(win->rewardArea().m_FirstPassRewardObject.Get()), c.block);
        EXPECT_TRUE(Shown(win->rewardArea().m_BattleRewardObject.Get()));
        EXPECT_EQ(Hints().size(), hintsBefore);  // no toast either way
        // The level asked for is the top level set above, 2-3. The search is on the raw request
        // text, so it also fixes the order and spelling of these keys.
        const std::string call = Calls("calculateRewards").back();
        EXPECT_NE(call.find(R"("chapter":2,"level":3,"isInBattle":true,"isFirstPass":true)"), std::string::npos)
            << call;
    }
}

TEST_F(BattleEndScreensTest, PlainRewardsHideTheBattleBlocks) {
    game::WinPanel* win = executer->battleUI()->winPanel.Get();
    // SetRewards takes ordinary rewards and fills the normal block, whereas SetBattleRewards uses
    // the battle and first-pass blocks.
    win->SetRewards({GoldReward(10)});
    EXPECT_TRUE(Shown(win->rewardArea().m_NormalRewardObject.Get()));
    EXPECT_FALSE(Shown(win->rewardArea().m_BattleRewardObject.Get()));
    EXPECT_FALSE(Shown(win->rewardArea().m_FirstPassRewardObject.Get()));
    // An empty list hides the whole area and not just the block inside it.
    win->SetRewards({});
    EXPECT_FALSE(Shown(win->rewardArea().m_RewardObject.Get()));
}

// ---- defeat

class LoseScreenTest : public BattleEndScreensTest {
protected:
    // Both values are set before Show, since they decide whether the panel opens with the revive
    // offer or with the loot window.
    game::LosePanel* Lose(BattleFieldType field, bool canRevive) {
        executer->battleFieldType = field;
        executer->canRevive = canRevive;
        game::LosePanel* lose = executer->battleUI()->losePanel.Get();
        lose->Show();
        Step(2);
        return lose;
    }
};

TEST_F(LoseScreenTest, WithNoReviveLeftTheLootWindowCountsDownAndRetries) {
    executer->totalRewards = {{BattleRewardType::金币, 90, 0, 0}, {BattleRewardType::训练书, 4, 0, 0}};
    game::LosePanel* lose = Lose(BattleFieldType::主战场, false);
    EXPECT_TRUE(Shown(lose->m_RewardWindow.Get()));
    EXPECT_FALSE(Shown(lose->m_ButtonRoot.Get()));
    ASSERT_EQ(lose->battleRewardItems().size(), 2u);
    EXPECT_EQ(lose->battleRewardItems()[0]->reward().count, 90u);
    EXPECT_EQ(lose->m_AutoRetryLabel->GetText(), game::StringExtensions::TranslateFormat("自动重新挑战提示", 10));
    EXPECT_EQ(lose->m_LevelLabel->GetText(), executer->GetLevelString());
    // One tick, at 1.5 s, has passed, so the count is 9 and the label has followed it.
    RunFor(1.6);
    EXPECT_EQ(lose->autoRetryTimer(), 9);
    EXPECT_EQ(lose->m_AutoRetryLabel->GetText(), game::StringExtensions::TranslateFormat("自动重新挑战提示", 9));
    // That makes 10.6 s in all, just past the tenth tick at 10.5 s, which starts the retry without
    // a touch.
    RunFor(9);
    EXPECT_TRUE(lose->isRetry);
    EXPECT_FALSE(lose->isRevived);
    EXPECT_TRUE(Until([&] { return !lose->isShow(); }));
}

TEST_F(LoseScreenTest, TheReviveOfferCountsDownThenShowsTheLoot) {
    game::LosePanel* lose = Lose(BattleFieldType::主战场, true);
    EXPECT_TRUE(Shown(lose->m_ButtonRoot.Get()));
    EXPECT_TRUE(Shown(lose->m_ReviveButton.Get()));
    EXPECT_FALSE(Shown(lose->m_BackButton.Get()));
    EXPECT_FALSE(Shown(lose->m_RewardWindow.Get()));
    EXPECT_EQ(lose->m_ReviveLabel->GetText(), Tr("复活") + "(10)");
    RunFor(1.6);
    EXPECT_EQ(lose->m_ReviveLabel->GetText(), Tr("复活") + "(9)");
    // The tenth tick ends the offer at 10.5 s. The loot window then opens with a retry countdown
    // of its own, so an untouched screen goes through two countdowns in a row.
    RunFor(9);
    EXPECT_FALSE(lose->reviveCountdownRunning());
    EXPECT_TRUE(Shown(lose->m_RewardWindow.Get()));
    EXPECT_TRUE(lose->retryCountdownRunning());
}

TEST_F(LoseScreenTest, AnotherFieldShowsNoCountdownAndNoLevel) {
    game::LosePanel* lose = Lose(BattleFieldType::战斗特训, true);
    // Here the label component itself is disabled, which is why Enabled is checked instead of the
    // state of its object.
    EXPECT_FALSE(lose->m_LevelLabel->Enabled());
    EXPECT_FALSE(Shown(lose->m_GiveupButton.Get()));
    EXPECT_TRUE(Shown(lose->m_BackButton.Get()));
    // 12 s is longer than either countdown would take, so an unwanted one would have ended and
    // left its mark by now.
    RunFor(12);
    EXPECT_FALSE(lose->reviveCountdownRunning());
    EXPECT_FALSE(lose->retryCountdownRunning());
    EXPECT_FALSE(lose->isRetry);
    EXPECT_TRUE(lose->isShow());
}

TEST_F(LoseScreenTest, AFailedVideoKeepsTheScreenAndItsCountdown) {
    std::vector<std::string> scenes;
    // This player fails at once, inside the click, and records the scene so that the test can
    // check which placement was asked for.
    game::AdSDK::SetPlayer([&](game::AdSDK::RewardCallback done, const std::string& scene) {
        scenes.push_back(scene);
        done(false, "视频加载失败");
    });
    game::LosePanel* lose = Lose(BattleFieldType::主战场, true);
    RunFor(1.6);
    lose->m_ReviveButton->onClick.Invoke();
    EXPECT_EQ(scenes, std::vector<std::string>{"战斗复活"});
    EXPECT_FALSE(lose->isRevived);
    EXPECT_TRUE(lose->isShow());
    EXPECT_TRUE(lose->reviveCountdownRunning());
    EXPECT_TRUE(Until([] { return HintShown("视频加载失败"); }));
    // The second tick falls at 2.5 s, so 8 shows that the failed video did not start the count
    // again from 10. The wait for the hint above has to be short, because a third tick would
    // follow at 3.5 s.
    RunFor(1);
    EXPECT_EQ(lose->reviveTimer(), 8);

    // The same button works again after a failure, and only the reported success revives the team
    // and closes the screen.
    game::AdSDK::SetPlayer([](game::AdSDK::RewardCallback done, const std::string&) { done(true, ""); });
    lose->m_ReviveButton->onClick.Invoke();
    EXPECT_TRUE(lose->isRevived);
    EXPECT_TRUE(Until([&] { return !lose->isShow(); }));
}

TEST_F(LoseScreenTest, TheBTEditionRevivesWithoutAVideo) {
    int played = 0;
    // This player never calls back, so if a video were asked for, played would rise and the revive
    // would not happen.
    game::AdSDK::SetPlayer([&](game::AdSDK::RewardCallback, const std::string&) { ++played; });
    game::GlobalDefine::isBTServer = true;
    game::LosePanel* lose = Lose(BattleFieldType::主战场, true);
    lose->Revive();
    EXPECT_EQ(played, 0);
    EXPECT_TRUE(lose->isRevived);
    EXPECT_TRUE(Until([&] { return !lose->isShow(); }));
}

TEST_F(BattleEndScreensTest, AChallengeResultWithoutRewardsHidesEveryCell) {
    game::ChallengeResultPanel* result = executer->battleUI()->challengeResultPanel.Get();
    // SetResult returns the panel itself, so calls can be chained.
    EXPECT_EQ(result->SetResult("波数 3", std::vector<game::Reward>{GoldReward(10),
                                                                    GoldReward(5)}),
              result);
    ASSERT_EQ(result->rewardItems().size(), 2u);
    EXPECT_TRUE(Shown(result->rewardItems()[1]));
    EXPECT_EQ(result->m_ContentLabel->GetText(), "波数 3");
    // The two cells made for the earlier result remain in the list. They must be hidden when there
    // are no rewards, or the old loot would stay in view.
    result->SetResult("波数 4", std::nullopt);
    for (game::RewardItem* cell : result->rewardItems()) EXPECT_FALSE(Shown(cell));
}

}  // namespace
