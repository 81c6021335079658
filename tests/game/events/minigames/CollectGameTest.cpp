// The collect mini-game in both copies: the scoring and its labels, the frame step with its drops,
// the countdown, pause, continue and quit, and the reports at the time-up. The frame clock is stepped
// by hand; no test waits in real time.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/GameData.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/minigames/ActivityCollectGamePanel.hpp"
#include "game/events/minigames/TA04TravelCollectPanel.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

using engine::GameObject;
using game::CollectGamePanel;

constexpr float COLLECT_FRAME = 0.05f;

class CollectGameTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        ASSERT_TRUE(engine::Localization::LoadTable("zh-CN", R"({"X连击": "{0}连击"})"));
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
        game::ActivityCenterPanel::gameType = 0;
        Answer("activity", "center", [](const backend::CallContext&) { return Refused("活动不在进行中"); });
    }
    template <class T>
    T* MakeGame() {
        GameObject* host = GameObject::CreateUI(
            "CollectHost", game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
        GameObject* go = game::MakeSubPanelObject<T>(host);
        T* panel = go->AddComponent<T>();
        return panel;
    }
    // Shown, past the countdown: the clock runs; `seed` seeds the drops' random source.
    template <class T = game::ActivityCollectGamePanel>
    T* RunningGame(std::vector<float> intervals = {1000}, std::vector<float> exists = {100}) {
        T* panel = MakeGame<T>();
        panel->m_DropIntervals = std::move(intervals);
        panel->m_ExistDurations = std::move(exists);
        panel->SetRandom(&random);
        panel->Show();
        RunUntil([panel] { return panel->isTimerRunning(); }, 5, COLLECT_FRAME);
        EXPECT_TRUE(panel->isTimerRunning());
        return panel;
    }
    // Spawns one drop of the kind asked and taps it; the points it scored.
    static int Tap(CollectGamePanel* panel, bool correct) {
        panel->m_CorrectRate = correct ? 100 : 0;
        panel->SpawnDropItem();
        game::CollectDropItem* drop = panel->dropItems().back().Get();
        EXPECT_EQ(drop->correct(), correct);
        const int before = panel->point();
        drop->OnButton();
        return panel->point() - before;
    }
    static std::string LastLabel(CollectGamePanel* panel) { return panel->comboItems().back()->text(); }

    std::mt19937 random{7};
};

TEST_F(CollectGameTest, TapsScoreByTheComboAndLabelsShowWhatTheyScored) {
    // c: a correct tap, w: a wrong one; the points each scores and the label it shows.
    const struct {
        char tap;
        int scored;
        int combo;
        const char* label;
    } steps[] = {
        {'w', 0, 0, "<color=#FF0000>得分-10</color>"},  // at 0 points the score stays 0
        {'c', 10, 1, "得分+10"},
        {'c', 20, 2, "2连击\n得分+20"},
        {'c', 30, 3, "3连击\n得分+30"},
        {'c', 40, 4, "4连击\n得分+40"},
        {'c', 50, 5, "5连击\n得分+50"},
        {'c', 50, 6, "6连击\n得分+50"},
        {'w', -10, 0, "<color=#FF0000>得分-10</color>"},
        {'c', 10, 1, "得分+10"},
    };
    auto* panel = RunningGame();
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(1, s.tap) + " " + s.label);
        EXPECT_EQ(Tap(panel, s.tap == 'c'), s.scored);
        EXPECT_EQ(panel->combo(), s.combo);
        EXPECT_EQ(LastLabel(panel), s.label);
        EXPECT_TRUE(panel->dropItems().empty());  // the tapped drop went back to its pool
    }
    EXPECT_EQ(panel->point(), 200);
    EXPECT_EQ(panel->maxCombo(), 6);
    EXPECT_EQ(game::StringExtensions::Colorful("得分-10", {1, 0, 0, 1}), steps[0].label);
    // The score label follows the score.
    EXPECT_EQ(panel->GetGameObject()->Find(CollectGamePanel::POINT_LABEL)->GetComponent<engine::TextBase>()->GetText(), "200");
}

TEST_F(CollectGameTest, TheTA04CopyWritesItsOwnScoreWord) {
    auto* panel = RunningGame<game::TA04TravelCollectPanel>();
    Tap(panel, true);
    Tap(panel, true);
    EXPECT_EQ(LastLabel(panel), "2连击\n积分+20");
}

TEST_F(CollectGameTest, ACorrectDropThatFallsOutChangesNeitherScoreNorCombo) {
    auto* panel = RunningGame({1000}, {2});
    Tap(panel, true);
    Tap(panel, true);
    panel->m_CorrectRate = 100;
    panel->SpawnDropItem();
    ASSERT_EQ(panel->dropItems().size(), 1u);
    RunFor(2.2, COLLECT_FRAME);
    EXPECT_TRUE(panel->dropItems().empty());
    EXPECT_EQ(panel->point(), 30);
    EXPECT_EQ(panel->combo(), 2);
    EXPECT_EQ(Tap(panel, true), 30);  // the row goes on
}

TEST_F(CollectGameTest, AComboLabelRisesAHundredOverASecondAndIsThenGone) {
    auto* panel = RunningGame();
    Tap(panel, true);
    game::CollectComboItem* label = panel->comboItems().back().Get();
    const float startY = label->GetGameObject()->GetRectTransform()->AnchoredPosition().y;
    RunFor(0.5, COLLECT_FRAME);
    EXPECT_NEAR(label->GetGameObject()->GetRectTransform()->AnchoredPosition().y - startY, 50.0f, 0.5f);
    EXPECT_EQ(panel->comboItems().size(), 1u);
    RunFor(0.55, COLLECT_FRAME);
    EXPECT_TRUE(panel->comboItems().empty());
    EXPECT_EQ(panel->idleComboItems(), 1);
}

TEST_F(CollectGameTest, WithTheDefaultsADropFallsEveryThreeTenthsOfASecondThirtyInAHundredCorrect) {
    auto* panel = RunningGame({}, {});  // empty lists serve the defaults
    EXPECT_FLOAT_EQ(panel->dropInterval(), 0.3f);
    EXPECT_FLOAT_EQ(panel->existDuration(), 5.0f);
    panel->m_ExistDurations = {1000};
    panel->m_DropIntervals = {};
    Step(100, 0.07f);  // 7 s of game time
    EXPECT_EQ(panel->dropItems().size(), 23u);

    // The draws of the seeded source: a drop is correct when a draw of [0, 100) is below 30.
    std::mt19937 replay{7};
    std::mt19937 source{7};
    panel->SetRandom(&source);
    int correct = 0;
    for (int i = 0; i < 1000; ++i) {
        panel->SpawnDropItem();
        const bool expected = game::CommonUtils::HitProbability(30, 0, 100, replay);
        game::CollectionExtensions::UniformInclusive(0, 1, replay);  // the picture, of two
        replay();                                                     // the x position
        ASSERT_EQ(panel->dropItems().back()->correct(), expected) << i;
        correct += expected;
    }
    EXPECT_GT(correct, 250);
    EXPECT_LT(correct, 350);
}

TEST_F(CollectGameTest, ALongFrameSpawnsOneDropAndCarriesTheSurplus) {
    auto* panel = RunningGame({0.3f}, {1000});
    Step(1, 0.7f);
    EXPECT_EQ(panel->dropItems().size(), 1u);
    Step(1, 0.01f);  // 0.41 gathered: the carried 0.4 and this frame
    EXPECT_EQ(panel->dropItems().size(), 2u);
    Step(1, 0.01f);
    EXPECT_EQ(panel->dropItems().size(), 2u);
}

TEST_F(CollectGameTest, ADropStartsJustAboveThePlayAreaInsideItsWidth) {
    auto* panel = RunningGame();
    const engine::Vector2 area = panel->dropItemRoot()->Size();
    for (int i = 0; i < 200; ++i) {
        panel->m_CorrectRate = i % 2 ? 100 : 0;
        panel->SpawnDropItem();
        game::CollectDropItem* drop = panel->dropItems().back().Get();
        const engine::Vector2 size = drop->GetGameObject()->GetRectTransform()->SizeDelta();
        const engine::Vector2 at = drop->position();
        EXPECT_FLOAT_EQ(at.y, (area.y + size.y) / 2);
        EXPECT_LE(std::abs(at.x), (area.x - size.x) / 2);
        EXPECT_GT(size.x, 0);
    }
}

TEST_F(CollectGameTest, TheCountdownCountsASecondApartAndTheCloseButtonWaitsForItsOverlay) {
    auto* panel = MakeGame<game::ActivityCollectGamePanel>();
    panel->Show();
    auto* label = panel->GetGameObject()->Find(CollectGamePanel::COUNTDOWN_LABEL)->GetComponent<engine::TextBase>();
    std::vector<std::pair<std::string, double>> shown;
    const double began = engine::Time::ElapsedTime();
    while (engine::Time::ElapsedTime() - began < 4.5) {
        if (shown.empty() || shown.back().first != label->GetText())
            shown.emplace_back(label->GetText(), engine::Time::ElapsedTime() - began);
        if (panel->countdownShown()) {
            panel->OnCloseButton();  // ignored during the countdown and the "开始" second
            EXPECT_EQ(game::UIManager::FindPanel<game::MessageBox>(), nullptr);
        }
        Step(1, COLLECT_FRAME);
    }
    ASSERT_EQ(shown.size(), 4u);
    const char* texts[] = {"3", "2", "1", "开始"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)].first, texts[i]);
        EXPECT_NEAR(shown[static_cast<std::size_t>(i)].second, i * 1.0, 0.11);
    }
    EXPECT_FALSE(panel->countdownShown());
    EXPECT_TRUE(panel->isTimerRunning());
    EXPECT_NEAR(panel->gameTimer(), 45.0f - 1.5f, 0.11f);  // the clock ran from "开始"
}

TEST_F(CollectGameTest, CancellingThePauseResumesClockAndDropsWhereTheyStoppedAndAQuitReportsNothing) {
    ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    auto* panel = RunningGame({1000}, {10});
    RunFor(1.2, COLLECT_FRAME);  // the "开始" overlay is gone
    panel->SpawnDropItem();
    RunFor(1.0, COLLECT_FRAME);
    panel->OnCloseButton();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const float timer = panel->gameTimer();
    const float y = panel->dropItems().back()->position().y;
    RunFor(1.0, COLLECT_FRAME);
    EXPECT_EQ(panel->gameTimer(), timer);
    EXPECT_EQ(panel->dropItems().back()->position().y, y);
    auto cancel = engine::Display::Tap("取消");
    ASSERT_TRUE(cancel.ok) << cancel.message;
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(panel->isTimerRunning());
    Step(1, 0.1f);
    EXPECT_NEAR(panel->gameTimer(), timer - 0.1f, 1e-4f);
    EXPECT_LT(panel->dropItems().back()->position().y, y);

    Tap(panel, true);
    Tap(panel, true);
    RunFor(0.5, COLLECT_FRAME);
    panel->OnCloseButton();
    RunFor(0.5, COLLECT_FRAME);
    auto quit = engine::Display::Tap("确认");
    ASSERT_TRUE(quit.ok) << quit.message;
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(panel->dropItems().empty());
    EXPECT_TRUE(panel->comboItems().empty());
    // The two rising labels went back once each, and do not come back a second time.
    EXPECT_EQ(panel->idleComboItems(), 2);
    RunFor(2, COLLECT_FRAME);
    EXPECT_EQ(panel->idleComboItems(), 2);
    EXPECT_FALSE(panel->isShow());
    EXPECT_TRUE(Calls("center").empty());  // no challenge finished
}

TEST_F(CollectGameTest, TheCentreCopyLetsTimeRunAgainWhenItsHostGoes) {
    auto* panel = RunningGame();
    Tap(panel, true);
    panel->SpawnDropItem();
    panel->StopGameTimer();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    panel->GetGameObject()->Parent()->SetActive(false);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // Shown again, a fresh game starts on an empty play area.
    panel->GetGameObject()->Parent()->SetActive(true);
    panel->Show();
    Step(1, COLLECT_FRAME);
    EXPECT_TRUE(panel->dropItems().empty());
    EXPECT_TRUE(panel->comboItems().empty());
    EXPECT_EQ(panel->point(), 0);
    EXPECT_TRUE(panel->countdownShown());
}

TEST_F(CollectGameTest, AtTheTimeUpTheCentreCopyFinishesTheChallengeFrozenForThreeRealSeconds) {
    auto* panel = RunningGame({1000}, {100});
    Tap(panel, true);
    panel->SpawnDropItem();
    RunFor(45.1, COLLECT_FRAME);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(panel->isTimerRunning());
    EXPECT_TRUE(panel->maskShown());
    EXPECT_EQ(panel->GetGameObject()->Find(CollectGamePanel::TIME_LABEL)->GetComponent<engine::TextBase>()->GetText(),
              game::CommonUtils::GetTimeString(0, 14));
    EXPECT_EQ(game::ActivityCenterPanel::lastFinishedPoint, 10);
    // The frozen drop takes no tap.
    panel->dropItems().back()->OnButton();
    EXPECT_EQ(panel->point(), 10);
    RunFor(2.8, COLLECT_FRAME);  // real time moves with the frames
    EXPECT_TRUE(panel->maskShown());
    RunFor(0.4, COLLECT_FRAME);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(panel->dropItems().empty());
    EXPECT_FALSE(panel->maskShown());
    ASSERT_TRUE(Until([this] { return !Calls("center").empty(); }));
    EXPECT_NE(Calls("center").front().find(R"("operation":"finishChallenge","rewardLevel":0)"), std::string::npos);
}

TEST_F(CollectGameTest, AtTheTimeUpTheTA04CopyReportsItsThreeCountersInOrder) {
    LoadEntries();
    ASSERT_TRUE(game::TA04Entry::isInProgress());
    // An earlier game reached a higher combo; the report is this game's.
    auto* panel = RunningGame<game::TA04TravelCollectPanel>();
    for (int i = 0; i < 4; ++i) Tap(panel, true);
    panel->QuitGame();
    RunFor(0.5, COLLECT_FRAME);
    panel->Show();
    RunUntil([panel] { return panel->isTimerRunning(); }, 5, COLLECT_FRAME);
    EXPECT_EQ(panel->point(), 0);
    Tap(panel, true);
    Tap(panel, true);
    Tap(panel, false);
    Tap(panel, true);
    RunFor(40.1, COLLECT_FRAME);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);  // never changed by this copy
    ASSERT_TRUE(Until([this] { return Reports("ta04").size() >= 3; }));
    const std::vector<std::string> reports = Reports("ta04");
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find(R"("missionType":1,"value":1)"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find(R"("missionType":7,"value":30)"), std::string::npos) << reports[1];
    EXPECT_NE(reports[2].find(R"("missionType":8,"value":2)"), std::string::npos) << reports[2];
    RunFor(3.2, COLLECT_FRAME);
    EXPECT_FALSE(panel->isShow());
}

TEST_F(CollectGameTest, TheClockTextIsTheSharedTimeTextWrittenInPlace) {
    const std::string small = game::CollectGameRules::SmallSizeText(36);
    std::string out;
    for (std::int64_t ms : {0LL, 1LL, 999LL, 1000LL, 40000LL, 45000LL, 59999LL, 61234LL, 3599999LL}) {
        game::CollectGameRules::WriteClockText(out, ms, small);
        EXPECT_EQ(out, game::CommonUtils::GetTimeString(ms, 36)) << ms;
    }
}

}  // namespace
