#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Scene.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Input.hpp"
#include "game/app/IntroComic.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/SplashPlayer.hpp"
#include "game/app/StartupContent.hpp"
#include "game/app/UpdateManager.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/World.hpp"

namespace {

using game::SceneLoader;

class SceneFlowTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        game::RegisterStartupContent();
        for (const char* name : {"A", "B", "Main"}) engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        // What the global objects would have created: the UI root with the panel manager and blocker.
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        ASSERT_TRUE(RunUntil([&] { return root->IsDone(); }, 1));
        engine::Object::DontDestroyOnLoad(root->Result().value.Get());
        ASSERT_TRUE(game::UIManager::Available());
    }
    static bool Covered() {
        auto* panel = game::UIManager::FindPanel<game::LoadingPanel>();
        return panel && panel->IsShow();
    }
    bool Loaded(const char* name) {
        return RunUntil([&] { return SceneLoader::currentSceneName() == name && !SceneLoader::isLoading(); });
    }
};

TEST(UpdateManagerSize, SizeTextHasAtMostTwoDecimals) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0KB"},           {1000, "0.98KB"},
        {1024, "1KB"},        {1536 * 1024, "1.5MB"},
        {1024 * 1024, "1MB"}, {1024 * 1024 - 1, "1024KB"},
    };
    for (auto [bytes, text] : cases) EXPECT_EQ(game::UpdateManager::GetSizeString(bytes), text) << bytes;
}

struct SplashCase {
    float skipableTiming;
    double pressAt;  // seconds after activation
    bool ends;       // the press ends the step early
};

TEST_F(SceneFlowTest, SplashStepIgnoresPressesUntilSkippable) {
    const SplashCase cases[] = {{0, 0.1, true}, {1.5f, 1.0, false}, {1.5f, 1.6, true}};
    for (const SplashCase& c : cases) {
        SCOPED_TRACE(c.pressAt);
        engine::GameObject* go = engine::GameObject::CreateUI("Step");
        go->SetActive(false);
        auto* step = go->AddComponent<game::SplashPlayer>();
        step->duration = 3;
        step->useVideoDuration = true;  // no video: the duration stands
        step->skipableTiming = c.skipableTiming;
        int ended = 0;
        auto endListener = step->onEnded().AddListener([&] { ++ended; });
        go->SetActive(true);
        EXPECT_FLOAT_EQ(step->ActualDuration(), 3);
        RunFor(c.pressAt);
        engine::Input::SimulateKeyPress(engine::KeyCode::Space);
        RunFor(0.6);  // one fade
        EXPECT_EQ(ended, c.ends ? 1 : 0);
        EXPECT_EQ(go->ActiveSelf(), !c.ends);
        RunFor(3);
        EXPECT_EQ(ended, 1) << "a step ends once, on its own time at the latest";
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_EQ(SceneLoader::currentSceneName(), "Untitled") << "no next step or scene: nothing loads";
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(SceneFlowTest, IntroComicAdvancesOnTapsAfterCoolDownAndEndsPastTheLastState) {
    engine::GameObject* go = engine::GameObject::Create("Comic");
    auto* animator = go->AddComponent<engine::Animator>();
    for (const char* s : {"1", "2", "3", "4", "End"}) animator->AddState(0, s, 1);
    auto* comic = go->AddComponent<game::IntroComic>();
    auto tap = [&] {
        engine::Input::SimulateMouseButton(0, true, {10, 10});
        Step();
        engine::Input::SimulateMouseButton(0, false, {10, 10});
        Step();
    };
    tap();  // during the first cool-down
    EXPECT_EQ(comic->CurrentIndex(), 1);
    RunFor(1.0);
    tap();
    EXPECT_EQ(comic->CurrentIndex(), 2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "2");
    tap();  // cool-down again
    EXPECT_EQ(comic->CurrentIndex(), 2);
    for (int i = 0; i < 3; ++i) {
        RunFor(1.0);
        tap();
    }
    EXPECT_TRUE(comic->IsEnded());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "End");
    EXPECT_TRUE(Loaded("Main"));
}

TEST_F(SceneFlowTest, LoadAwaitsAddedTasksAfterPreloadAndBeforeTheScene) {
    std::vector<std::string> order;
    engine::TaskCompletionSource<> gate;
    engine::TaskCompletionSource<> lateGate;
    SceneLoader::AddTask(gate.GetTask());
    auto preloadListener = SceneLoader::onPreload.AddListener(
        [&](const std::string& s) { order.push_back("preload " + s + (Covered() ? " covered" : "")); });
    auto loadedListener = SceneLoader::onLoaded.AddListener(
        [&](const std::string& s) { order.push_back("loaded " + s + " current " + SceneLoader::currentSceneName()); });
    SceneLoader::LoadScene(
        "A", [&] { order.push_back("callback"); }, true);
    EXPECT_TRUE(SceneLoader::isLoading());
    RunFor(2);
    EXPECT_EQ(order, std::vector<std::string>{"preload A covered"});
    EXPECT_NE(engine::SceneManager::ActiveScene()->Name(), "A") << "the scene waits for the task";
    SceneLoader::AddTask(lateGate.GetTask());  // added while this load waits: the next load's
    gate.TrySetResult();
    ASSERT_TRUE(Loaded("A"));
    EXPECT_EQ(order, (std::vector<std::string>{"preload A covered", "loaded A current A", "callback"}));
    EXPECT_FALSE(Covered()) << "uncovered after the load";

    SceneLoader::LoadScene("B", nullptr, true);
    RunFor(3);
    EXPECT_NE(SceneLoader::currentSceneName(), "B");
    lateGate.TrySetResult();
    EXPECT_TRUE(Loaded("B"));
}

TEST_F(SceneFlowTest, FailedLoadIsLoggedAndUncoversTheScreen) {
    SceneLoader::LoadScene("Nowhere", nullptr, true);
    EXPECT_TRUE(RunUntil([] { return !SceneLoader::isLoading(); }, 5));
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_FALSE(Covered());
    SceneLoader::LoadScene("A", nullptr, true);
    EXPECT_TRUE(Loaded("A")) << "the loader works again after a failure";
}

}  // namespace

namespace {
TEST_F(SceneFlowTest, LoadWithoutLoadingPanelBlocksInputUntilTheSceneIsIn) {
    SceneLoader::LoadScene("A", nullptr, false);
    RunFor(0.2);
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(game::UIBlocker::IsBlocking()) << "fading in";
    ASSERT_TRUE(RunUntil([] { return SceneLoader::currentSceneName() == "A"; }));
    EXPECT_TRUE(game::UIBlocker::IsBlocking()) << "the pause after the scene is in";
    ASSERT_TRUE(Loaded("A"));
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SceneFlowTest, LoadingPanelIsOneTopLayerPanelThatSurvivesTheCleanUp) {
    for (const char* scene : {"A", "B"}) {
        SceneLoader::LoadScene(scene, nullptr, true);
        EXPECT_TRUE(RunUntil(Covered, 1));
        auto* panel = game::UIManager::FindPanel<game::LoadingPanel>();
        EXPECT_EQ(panel->GetGameObject()->Parent(),
                  game::UIManager::GetLayerRectTransform(game::UILayer::Top)->GetGameObject());
        ASSERT_TRUE(Loaded(scene));
        EXPECT_FALSE(Covered());
    }
    EXPECT_EQ(engine::Content::InstanceCount("LoadingPanel"), 1) << "kept through both scene changes";
}

TEST_F(SceneFlowTest, LoadingPanelReleasedDuringItsFadeOutIsNotTouchedAgain) {
    auto shown = game::UIManager::ShowAsync<game::LoadingPanel>(false);
    ASSERT_TRUE(RunUntil([&] { return shown.IsDone(); }, 1));
    game::LoadingPanel* panel = shown.Result();
    ASSERT_NE(panel, nullptr);
    auto fade = panel->FadeOutAsync();
    RunFor(0.2);
    game::UIManager::ReleasePanel(panel);
    ASSERT_TRUE(RunUntil([&] { return fade.IsDone(); }, 1));
    RunFor(0.5);
    EXPECT_EQ(engine::Content::InstanceCount("LoadingPanel"), 0);
    EXPECT_TRUE(game::UIManager::ShowingPanels().empty());
    EXPECT_EQ(log.ErrorCount(), 0);
    SceneLoader::LoadScene("A", nullptr, true);
    EXPECT_TRUE(Loaded("A")) << "a fresh loading panel covers the next load";
}

TEST_F(SceneFlowTest, LoadingPanelShowsATranslatedTipOfThoseNumberedFromOne) {
    ASSERT_TRUE(engine::Localization::LoadTable(
        "en", R"({"Tip1":"a","Tip2":"b","Tip3":"c","Tip4":"d","Tip5":"e","Tip7":"g"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("en"));
    SceneLoader::LoadScene("A", nullptr, true);
    ASSERT_TRUE(RunUntil(Covered, 1));
    auto* panel = game::UIManager::FindPanel<game::LoadingPanel>();
    EXPECT_EQ(panel->TipTerms(), (std::vector<std::string>{"Tip1", "Tip2", "Tip3", "Tip4", "Tip5"}));
    std::string tip = panel->GetGameObject()->Find("Tip")->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(std::string("abcde").find(tip), std::string::npos) << tip;
    EXPECT_EQ(tip.size(), 1u);
    EXPECT_TRUE(Loaded("A"));
}
}  // namespace
