/*
 * Follows panels through their states, Showing, Show, Pause, Hiding and Hide, for the three ways a
 * panel can animate: not at all, with the default fade, or through an animator. Callbacks write
 * their names to a shared list, so the tests can check both whether and in what order they fire.
 * Several tests set the time scale to zero to prove that the animations use unscaled time. The
 * last test applies the same window animation to an object that is not a panel.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/media/Audio.hpp"
#include "tests/game/ui/PanelFixture.hpp"

using namespace paneltest;
using game::PanelName;
using game::UIManager;
using game::UIPanelExtension;
using State = game::UIPanelBase::State;

namespace {

class PanelBaseTest : public PanelWorld {
protected:
    std::vector<std::string> calls;
    template <class T>
    void Record(T* panel) {
        // Each helper returns the panel it was given, so the calls nest. The innermost runs first:
        // showStarted is registered first and hideEnded last.
        UIPanelExtension::OnHideEnded(
            UIPanelExtension::OnHideStarted(
                UIPanelExtension::OnShowEnded(
                    UIPanelExtension::OnShowStarted(panel, [this] { calls.push_back("showStarted"); }),
                    [this] { calls.push_back("showEnded"); }),
                [this] { calls.push_back("hideStarted"); }),
            [this] { calls.push_back("hideEnded"); });
        listeners.push_back(panel->OnShowing.AddListener([this] { calls.push_back("OnShowing"); }));
        listeners.push_back(panel->OnHiding.AddListener([this] { calls.push_back("OnHiding"); }));
    }
    std::vector<engine::Subscription> listeners;  // ended before the rest of the fixture
};

TEST_F(PanelBaseTest, WithoutAnimationTheShowEndsInsideTheShowStep) {
    // Preloading creates the panel without showing it, so the callbacks can be registered before
    // the first show.
    ASSERT_TRUE(Await(UIManager::PreloadPanelAsync(PanelName<PlainPanel>())));
    auto* panel = UIManager::FindPanel<PlainPanel>();
    Record(panel);
    UIManager::Show<PlainPanel>();
    // With no animation to wait for, the end of the show is reached inside the show step itself,
    // so "showEnded" comes before "showStarted".
    EXPECT_EQ(calls, (std::vector<std::string>{"showEnded", "showStarted", "OnShowing"}));
    EXPECT_EQ(panel->GetState(), State::Show);
    // Registered after the show: waits for the next show.
    calls.clear();
    UIPanelExtension::OnShowEnded(panel, [this] { calls.push_back("late"); });
    RunFor(0.5);
    EXPECT_TRUE(calls.empty());
    UIManager::Hide(panel);
    EXPECT_EQ(calls, (std::vector<std::string>{"hideStarted", "OnHiding", "hideEnded"}));
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(engine::Audio::RecentSounds().empty());  // the panel has a window
    UIManager::Show<PlainPanel>();
    EXPECT_EQ(calls.back(), "OnShowing");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "late"), calls.end());
}

TEST_F(PanelBaseTest, DefaultAnimationEndsInUnscaledTimeAndPlaysItsSounds) {
    SetTimeScale(0);
    // Cleared before the panel opens, so that the final count holds just one show sound and one
    // hide sound.
    engine::Audio::ClearRecentSounds();
    auto* panel = Open<AlphaPanel>();
    ASSERT_NE(panel, nullptr);
    Record(panel);
    EXPECT_EQ(panel->GetState(), State::Showing);
    // Record has already registered such a callback. The single "showEnded" below shows that a new
    // one replaces the old one and is not added to it.
    UIPanelExtension::OnShowEnded(panel, [this] { calls.push_back("showEnded"); });
    RunFor(0.2);
    // Still fading after 0.2 seconds and finished after 0.3, so the fade has to end between these
    // two checks.
    EXPECT_EQ(panel->GetState(), State::Showing);
    EXPECT_LT(panel->GetCanvasGroup()->Alpha(), 1);
    RunFor(0.1);
    EXPECT_EQ(panel->GetState(), State::Show);
    EXPECT_EQ(calls, std::vector<std::string>{"showEnded"});
    panel->HideSelf();
    RunFor(0.3);
    EXPECT_EQ(panel->GetState(), State::Hide);
    EXPECT_FALSE(panel->IsShow());
    auto& sounds = engine::Audio::RecentSounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].name, "Show01");
    EXPECT_EQ(sounds[1].name, "Hide01");
}

TEST_F(PanelBaseTest, HidingDuringTheShowFadeStopsItAndKeepsTheShowEndedCallback) {
    auto* panel = Open<AlphaPanel>();
    ASSERT_NE(panel, nullptr);
    UIPanelExtension::OnShowEnded(panel, [this] { calls.push_back("showEnded"); });
    RunFor(0.1);
    // Hides after 0.1 seconds, in the middle of the fade. The show never ends, so showEnds stays 0
    // and the callback is kept until the next show completes.
    UIManager::Hide(panel);
    EXPECT_EQ(panel->GetState(), State::Hiding);
    RunFor(0.3);
    EXPECT_EQ(panel->showEnds, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(panel->GetState(), State::Hide);
    UIManager::Show<AlphaPanel>();
    RunFor(0.3);
    EXPECT_EQ(calls, std::vector<std::string>{"showEnded"});
}

TEST_F(PanelBaseTest, PauseResumeAndStateMachineEvents) {
    auto* panel = Open<AlphaPanel>();
    ASSERT_NE(panel, nullptr);
    int refreshes = panel->refreshes;
    panel->Resume();  // never paused: still shows and redraws
    EXPECT_EQ(panel->GetState(), State::Show);
    EXPECT_EQ(panel->refreshes, refreshes + 1);
    panel->Pause();
    EXPECT_EQ(panel->GetState(), State::Pause);
    // An event name the panel does not know must leave the state untouched.
    panel->StateMachineEventCallback("Other");
    EXPECT_EQ(panel->GetState(), State::Pause);
    panel->Resume();
    EXPECT_EQ(panel->GetState(), State::Show);
    UIManager::Hide(panel);
    // Sending the event by hand finishes the hide at once, with no time passing for the fade.
    panel->StateMachineEventCallback(game::UIPanelBase::EVENT_HIDE_ENDED);
    EXPECT_EQ(panel->GetState(), State::Hide);
    EXPECT_FALSE(panel->IsShow());
}

TEST_F(PanelBaseTest, AnimatorPanelsEndThroughTheirStateBehavioursAtTimeScaleZero) {
    SetTimeScale(0);
    // Without an animator the show step fails and the panel is released.
    EXPECT_EQ(Open<AnimatedPanel>(), nullptr);
    EXPECT_TRUE(log.Contains("animates with an animator but has none"));
    Step();
    EXPECT_EQ(Instances(PanelName<AnimatedPanel>()), 0);

    // Registers new content for the same panel in place of the fixture's, this time with an
    // animator and the two behaviours that report the end of "Show" and "Hide".
    game::RegisterPanelContent<AnimatedPanel>([](engine::GameObject* root) {
        auto* animator = root->AddComponent<engine::Animator>();
        animator->AddState(0, "Idle", 0);
        animator->AddState(0, "Show", 0.5f);
        animator->AddState(0, "Hide", 0.5f);
        animator->AddTransition(0, {"Hide", "Idle", {}, true, 1});
        root->AddComponent<game::UIShowEndedBehaviour>();
        root->AddComponent<game::UIHideEndedBehaviour>();
    });
    auto* panel = Open<AnimatedPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetState(), State::Showing);
    // The "Show" state lasts 0.5 seconds: at 0.4 the panel is still Showing, and at 0.6 it has
    // reached Show.
    RunFor(0.4);
    EXPECT_EQ(panel->GetState(), State::Showing);
    RunFor(0.2);
    EXPECT_EQ(panel->GetState(), State::Show);
    EXPECT_EQ(panel->showEnds, 1);
    RunFor(1);
    EXPECT_EQ(panel->showEnds, 1);  // once per entry into "Show"
    UIManager::Hide(panel);
    EXPECT_EQ(panel->GetState(), State::Hiding);
    RunFor(0.6);
    EXPECT_EQ(panel->GetState(), State::Hide);
    EXPECT_FALSE(panel->IsShow());
}

TEST_F(PanelBaseTest, TheSharedWindowAnimationShowsAndHidesAnyObject) {
    SetTimeScale(0);
    // A bare UI object with a window and no panel component, which is all the shared animation
    // needs.
    auto* object = engine::GameObject::CreateUI("Sub", UIManager::RootPanel()->GetGameObject());
    game::MakeWindow(object);
    object->SetActive(false);
    int shown = 0, hidden = 0;
    UIPanelExtension::Show(object, [&] { ++shown; });
    EXPECT_TRUE(object->ActiveSelf());
    RunFor(0.3);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(object->GetComponent<engine::CanvasGroup>()->Alpha(), 1);
    UIPanelExtension::Hide(object, [&] { ++hidden; });
    // Raycasts are switched off as soon as the hide starts, before any frame, so a window that is
    // fading out no longer takes taps.
    EXPECT_FALSE(object->GetComponent<engine::CanvasGroup>()->BlocksRaycasts());
    RunFor(0.3);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
