/*
 * Follows panels through the manager, from preloading to release, and checks at each stage which
 * of its lists holds them. A preloaded panel sits in a list of its own until something asks for
 * it; that moves it to the loaded ones, which the scene clean-up releases unless the panel is a
 * survivor. Hidden panels stay loaded and are reused, while released ones leave the scene by the
 * next update. Failed loads and a throwing OnShow must leave neither a panel nor a raised blocker
 * behind.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/screen/Display.hpp"
#include "game/app/SceneLoader.hpp"
#include "tests/game/ui/PanelFixture.hpp"

using namespace paneltest;
using game::PanelName;
using game::UIManager;
using game::UIPanelBase;
using State = game::UIPanelBase::State;

namespace {

class UIManagerTest : public PanelWorld {};

// not loaded -> preloaded -> loaded -> showing -> hiding -> hidden -> released, at time scale 0.
TEST_F(UIManagerTest, PanelWalksTheManagersStatesWhileGameTimeStandsStill) {
    SetTimeScale(0);
    const std::string& name = PanelName<AlphaPanel>();
    EXPECT_FALSE(UIManager::IsPanelShow(name));
    EXPECT_EQ(Instances(name), 0);

    EXPECT_TRUE(Await(UIManager::PreloadPanelAsync(name)));
    auto preloaded = UIManager::PreloadedPanels();
    ASSERT_EQ(preloaded.size(), 1u);
    auto* panel = dynamic_cast<AlphaPanel*>(preloaded[0]);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetGameObject()->Name(), name);
    EXPECT_FALSE(panel->IsShow());
    // A preloaded panel rests in the hidden state and is not yet among the loaded panels.
    EXPECT_EQ(panel->GetState(), State::Hide);
    EXPECT_TRUE(UIManager::AllPanels().empty());

    // Not a pure lookup: finding the panel moves it from the preloaded to the loaded list.
    EXPECT_EQ(UIManager::FindPanel<AlphaPanel>(), panel);
    EXPECT_TRUE(UIManager::PreloadedPanels().empty());
    EXPECT_TRUE(Contains(UIManager::AllPanels(), panel));

    // With an instance already loaded, Show returns it at once and the opening animation runs on
    // afterwards.
    EXPECT_EQ(UIManager::Show<AlphaPanel>(), panel);
    EXPECT_EQ(panel->GetState(), State::Showing);
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(panel->GetGameObject()->Parent(),
              UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
    EXPECT_TRUE(Contains(UIManager::ShowingPanels(), panel));
    RunFor(0.3);
    EXPECT_EQ(panel->GetState(), State::Show);
    EXPECT_FLOAT_EQ(panel->GetCanvasGroup()->Alpha(), 1);
    EXPECT_EQ(panel->GetGameObject()->Find("Window")->GetTransform()->LocalScale().x, 1);

    EXPECT_EQ(UIManager::Hide<AlphaPanel>(), panel);
    EXPECT_EQ(panel->GetState(), State::Hiding);
    EXPECT_TRUE(UIManager::IsPanelShow(name));  // still active while it fades out
    EXPECT_FALSE(Contains(UIManager::ShowingPanels(), panel));
    RunFor(0.3);
    EXPECT_EQ(panel->GetState(), State::Hide);
    EXPECT_FALSE(UIManager::IsPanelShow(name));
    EXPECT_EQ(panel->hideEnds, 1);

    // Read before the release, since panel must not be used once the next update has destroyed it.
    auto firstId = panel->InstanceId();
    UIManager::ReleasePanel(panel);
    Step();
    EXPECT_EQ(Instances(name), 0);
    EXPECT_EQ(UIManager::FindPanel(name), nullptr);
    // A later show loads a new instance.
    auto* again = Open<AlphaPanel>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->InstanceId(), firstId);
    EXPECT_EQ(Instances(name), 1);
}

TEST_F(UIManagerTest, ShowOfAHidingPanelReturnsItUnlessItAllowsAForcedShow) {
    auto* alpha = Open<AlphaPanel>();
    auto* force = Open<ForcePanel>();
    ASSERT_TRUE(alpha && force);
    RunFor(0.3);
    UIManager::Hide(alpha);
    UIManager::Hide(force);
    // Set after Hide as a marker: it is still there at the end because the forced show stopped
    // this hide before its ending step.
    force->hideEndedCallback = [] {};

    // Show hands back the panel but leaves the hide running, so alpha ends hidden although it was
    // asked for again.
    EXPECT_EQ(UIManager::Show<AlphaPanel>(), alpha);
    EXPECT_EQ(alpha->shows, 1);
    EXPECT_EQ(alpha->GetState(), State::Hiding);

    EXPECT_EQ(UIManager::Show<ForcePanel>(), force);
    EXPECT_EQ(force->shows, 2);
    EXPECT_EQ(force->refreshes, 2);
    EXPECT_EQ(force->GetState(), State::Showing);
    EXPECT_EQ(UIManager::Show<ForcePanel>(), force);  // showing and forced again: listed once
    auto showing = UIManager::ShowingPanels();
    EXPECT_EQ(std::count(showing.begin(), showing.end(), force), 1);

    RunFor(0.5);
    EXPECT_FALSE(alpha->IsShow());
    EXPECT_EQ(alpha->GetState(), State::Hide);
    EXPECT_EQ(force->GetState(), State::Show);
    EXPECT_TRUE(force->IsShow());
    EXPECT_EQ(force->hideEnds, 0);  // the hide fade was stopped
    EXPECT_TRUE(static_cast<bool>(force->hideEndedCallback));
}

TEST_F(UIManagerTest, HideByNameNeedsAShowingPanelButHideByPanelAlwaysRunsTheHideStep) {
    ASSERT_TRUE(Await(UIManager::PreloadPanelAsync(PanelName<PlainPanel>())));
    auto* plain = UIManager::FindPanel<PlainPanel>();
    ASSERT_NE(plain, nullptr);
    // By name, a loaded panel that is not showing is left alone: the result is null and OnHide
    // does not run.
    EXPECT_EQ(UIManager::Hide<PlainPanel>(), nullptr);
    EXPECT_TRUE(ProbePanel::s_Trace.empty());
    // By pointer there is no such check, so OnHide runs for a panel that was never shown.
    UIManager::Hide(plain);
    EXPECT_EQ(ProbePanel::s_Trace, std::vector<std::string>{"PlainPanel:OnHide"});
    EXPECT_EQ(plain->GetState(), State::Hide);

    // A throwing OnHide is logged and the panel still counts as hidden.
    ASSERT_EQ(UIManager::Show<PlainPanel>(), plain);
    // The exception stays inside Hide, which still returns the panel and takes it off the showing
    // list.
    ProbePanel::s_ThrowOnHide = true;
    EXPECT_EQ(UIManager::Hide<PlainPanel>(), plain);
    EXPECT_FALSE(Contains(UIManager::ShowingPanels(), plain));
    EXPECT_TRUE(log.Contains("hide failed"));
}

TEST_F(UIManagerTest, CleanPanelsReleasesLoadedPanelsButKeepsSurvivorsAndUntouchedPreloads) {
    auto* alpha = Open<AlphaPanel>();
    auto* survivor = Open<SurvivorPanel>();
    // Not asked for again after this, so it stays preloaded and outlives the clean-up.
    ASSERT_TRUE(Await(UIManager::PreloadPanelAsync(PanelName<BetaPanel>())));
    ASSERT_TRUE(Await(UIManager::PreloadPanelAsync(PanelName<PlainPanel>())));
    // Asking whether a preloaded panel shows moves it to the loaded list, so the clean-up takes it.
    EXPECT_FALSE(UIManager::IsPanelShow<PlainPanel>());
    ASSERT_TRUE(alpha && survivor);

    // The scene loader raises onPreload before every scene change.
    game::SceneLoader::onPreload.Invoke("Main");
    Step();
    EXPECT_EQ(Instances(PanelName<AlphaPanel>()), 0);
    EXPECT_EQ(Instances(PanelName<PlainPanel>()), 0);
    EXPECT_EQ(Instances(PanelName<SurvivorPanel>()), 1);
    EXPECT_EQ(Instances(PanelName<BetaPanel>()), 1);
    EXPECT_EQ(UIManager::AllPanels(), std::vector<UIPanelBase*>{survivor});
    EXPECT_EQ(UIManager::ShowingPanels(), std::vector<UIPanelBase*>{survivor});
    EXPECT_EQ(UIManager::PreloadedPanels().size(), 1u);
    EXPECT_TRUE(survivor->IsShow());
}

TEST_F(UIManagerTest, FailedLoadsGiveNothingAndLeaveTheBlockerLowered) {
    struct Case {
        const char* address;
    };
    for (const char* address : {"NoSuchPanel", "NotAPanel"}) {
        SCOPED_TRACE(address);
        // The second argument raises the blocker for the length of the load, and the failed load
        // has to lower it again.
        auto task = UIManager::ShowAsync(address, true);
        EXPECT_TRUE(game::UIBlocker::IsBlocking());
        EXPECT_EQ(Await(task), nullptr);
        EXPECT_FALSE(game::UIBlocker::IsBlocking());
        // Gives an object created before the failure the update it needs to disappear.
        Step();
        EXPECT_EQ(Instances(address), 0);
        EXPECT_TRUE(UIManager::PreloadedPanels().empty());
    }
}

TEST_F(UIManagerTest, AThrowingOnShowReleasesThePanelAndLowersTheBlocker) {
    // OnShow throws after the panel has loaded, so undoing the show concerns both lists, the
    // blocker and the instance.
    ProbePanel::s_ThrowOnShow = true;
    auto task = UIManager::ShowAsync(PanelName<AlphaPanel>(), true);
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    EXPECT_EQ(Await(task), nullptr);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_TRUE(log.Contains("show failed"));
    EXPECT_TRUE(UIManager::AllPanels().empty());
    EXPECT_TRUE(UIManager::ShowingPanels().empty());
    Step();
    EXPECT_EQ(Instances(PanelName<AlphaPanel>()), 0);
}

TEST_F(UIManagerTest, PreloadsOfOneNameInFlightShareOneInstance) {
    // All three requests start before any is awaited, so they overlap. The show then takes the
    // shared instance, which leaves the preloaded list empty and one loaded panel.
    auto first = UIManager::PreloadPanelAsync(PanelName<AlphaPanel>());
    auto second = UIManager::PreloadPanelAsync(PanelName<AlphaPanel>(), true);
    auto shown = UIManager::ShowAsync(PanelName<AlphaPanel>(), false);
    EXPECT_TRUE(Await(first));
    EXPECT_TRUE(Await(second));
    ASSERT_NE(Await(shown), nullptr);
    Step();
    EXPECT_EQ(Instances(PanelName<AlphaPanel>()), 1);
    EXPECT_TRUE(UIManager::PreloadedPanels().empty());
    EXPECT_EQ(UIManager::AllPanels().size(), 1u);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

TEST_F(UIManagerTest, AShownPanelDrawsInItsLayerInFrontOfThatLayersEarlierPanels) {
    auto* alpha = Open<AlphaPanel>();
    auto* force = Open<ForcePanel>();
    auto* fixed = Open<FixedPanel>();
    ASSERT_TRUE(alpha && force && fixed);
    RunFor(0.3);
    // Collects the titles in drawing order, back to front, so a later name lies in front of an
    // earlier one.
    auto order = [] {
        std::vector<std::string> titles;
        for (auto& e : engine::Display::Elements())
            if (e.object->Name() == "Title") titles.push_back(e.label);
        return titles;
    };
    // FixedPanel was opened last but is drawn first: the layer decides before the order of opening
    // does.
    EXPECT_EQ(order(), (std::vector<std::string>{"FixedPanel", "AlphaPanel", "ForcePanel"}));
    UIManager::Hide(force);
    RunFor(0.3);
    EXPECT_EQ(order(), (std::vector<std::string>{"FixedPanel", "AlphaPanel"}));
    UIManager::Show<ForcePanel>();
    UIManager::Show<AlphaPanel>();  // already showing, not forced: stays where it is
    RunFor(0.3);
    // ForcePanel comes back in front; had AlphaPanel been raised by the second call, it would be
    // last instead.
    EXPECT_EQ(order(), (std::vector<std::string>{"FixedPanel", "AlphaPanel", "ForcePanel"}));
    // No layer has the value 7, and the lookup answers with null.
    EXPECT_EQ(UIManager::GetLayerRectTransform(static_cast<game::UILayer>(7)), nullptr);
}

}  // namespace
