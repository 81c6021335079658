// The guide mask: placement near the edges, the hole over targets of its own and other canvases,
// the two tap modes, activation and hiding; and the basic step that finds its target by a UI path.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/graph/Dialogue.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Input.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/ui/SmallBehaviours.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/guide/ShowGuideMask.hpp"
#include "tests/game/ui/guide/GuideFixture.hpp"

using namespace guidetest;
using engine::Vector2;
using game::GuideMask;
using game::ShowGuideMask;

namespace {

TEST(GuidePlacementTest, PointerAndDescriptionStayOnTheScreen) {
    // Mask 1920 x 1080 (xMax 960, yMin -540), pointer 80 x 80, description box 120 high.
    struct Case {
        // In the first case the hole's lower-right corner is (100, -50), and the box centre is the
        // hole's bottom less the pointer's height and half the box: -50 - 80 - 60 = -190. In the
        // second the hole's right edge is 900, past the limit 960 - 96 = 864, so the pointer stops
        // there. In the third a box below would be centred at -530 - 80 - 60 = -670, off the
        // screen, so it goes above: -480 + 50 + 60 + 80 = -290.
        Vector2 centre, size;
        Vector2 pointer, description;
    } cases[] = {
        // In the middle: pointer at the lower-right corner, box below the hole and the pointer.
        {{0, 0}, {200, 100}, {100, -50}, {0, -190}},
        // Near the right edge: the pointer keeps 1.2 of its width from it.
        {{850, 0}, {100, 100}, {960 - 96, -50}, {0, -190}},
        // Near the bottom: pointer lifted 1.2 of its height above the edge, the box goes above the hole.
        {{0, -480}, {100, 100}, {50, -540 + 96}, {0, -480 + 110 + 80}},
    };
    for (const auto& c : cases) {
        game::GuidePlacement p = game::ComputeGuidePlacement(c.centre, c.size, {80, 80}, 120, 960, -540);
        EXPECT_EQ(p.pointer, c.pointer) << c.centre.x << "," << c.centre.y;
        EXPECT_EQ(p.description, c.description) << c.centre.x << "," << c.centre.y;
    }
}

class GuideMaskTest : public GuideWorld {
protected:
    // Returns the panel with its animation over, so rectangles measured afterwards are final. A
    // test that needs the panel in mid-show calls UIManager::ShowAsync itself.
    ProbeGuidePanel* OpenProbe() {
        auto* panel = Open<ProbeGuidePanel>();
        RunFor(0.5);  // the show animation
        return panel;
    }
    engine::RectTransform* StartButton(ProbeGuidePanel* panel) {
        return panel->GetGameObject()->Find("Window/Start")->GetRectTransform();
    }
    // Builds the graph step without starting it, which lets a test set further fields before Start
    // takes ownership. This overload would hide the fixture's frame-stepping Step, hence the
    // using-declaration below it.
    std::unique_ptr<ShowGuideMask> Step(const std::string& path) {
        auto step = std::make_unique<ShowGuideMask>();
        step->UIPath = path;
        return step;
    }
    using GuideWorld::Step;
};

TEST_F(GuideMaskTest, TheHoleFitsATargetOfItsOwnCanvasAndAProxyStandsInForAnotherCanvas) {
    auto* start = StartButton(OpenProbe());
    GuideMask& mask = GuideMask::Active().SetTarget(start);
    EXPECT_EQ(engine::ScreenRectOf(mask.cutoutRect()), engine::ScreenRectOf(start));
    // A target on the mask's own canvas is used directly, so no proxy rectangle has been created
    // yet.
    EXPECT_EQ(mask.objectRectTransform(), nullptr);

    // A building on a world-space map seen through its own camera.
    engine::GameObject* cameraObject = engine::GameObject::Create("MapCamera");
    cameraObject->GetTransform()->SetPosition({1000, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* map = engine::GameObject::CreateUI("Map");
    auto* canvas = map->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->SetWorldCamera(camera);
    engine::GameObject* building = engine::GameObject::CreateUI("Building", map);
    // With the pivot at its lower-left corner, the building's position is that corner. It covers x
    // 1100 to 1200 and y 100 to 150 in the world. Seen from a camera at (1000, 0) on a 1920 x 1080
    // screen, the corner lands at 1100 - 1000 + 960 = 1060 and 100 - 0 + 540 = 640.
    building->GetRectTransform()->SetPivot({0, 0});
    building->GetRectTransform()->SetSizeDelta({100, 50});
    building->GetTransform()->SetPosition({1100, 100, 0});
    mask.SetTarget(building->GetRectTransform());
    engine::RectTransform* proxy = mask.objectRectTransform();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->GetGameObject()->Name(), GuideMask::OBJECT_RECT_NAME);
    EXPECT_EQ(proxy->GetGameObject()->Parent(), mask.GetGameObject());
    // Screen point = world - camera + half the screen: (1060, 640) to (1160, 690).
    engine::Rect hole = engine::ScreenRectOf(mask.cutoutRect());
    EXPECT_NEAR(hole.x, 1060, 0.01);
    EXPECT_NEAR(hole.y, 640, 0.01);
    EXPECT_NEAR(hole.width, 100, 0.01);
    EXPECT_NEAR(hole.height, 50, 0.01);

    mask.SetTarget(building->GetRectTransform());
    EXPECT_EQ(mask.objectRectTransform(), proxy) << "created once, then reused";
    int proxies = 0;
    // The comparison adds 1 for each child carrying the proxy's name. Counting them catches a
    // second proxy that the pointer comparison alone would not show.
    for (auto* child : mask.GetGameObject()->Children()) proxies += child->Name() == GuideMask::OBJECT_RECT_NAME;
    EXPECT_EQ(proxies, 1);
}

TEST_F(GuideMaskTest, APenetrableMaskLetsTheTapReachTheControlAndFiresOnce) {
    auto* start = StartButton(OpenProbe());
    int fired = 0;
    GuideMask::Active().SetTarget(start).SetPenetrable(true).OnTargetClicked([&] { ++fired; });
    ASSERT_TRUE(Tap(PathOf(start->GetGameObject())).ok);
    // One tap has two effects here: the button's own handler runs and the mask's callback fires.
    EXPECT_EQ(startClicks, 1);
    EXPECT_EQ(fired, 1);
    ASSERT_TRUE(Tap(PathOf(start->GetGameObject())).ok);
    EXPECT_EQ(startClicks, 2);
    EXPECT_EQ(fired, 1) << "the callback is one-shot";
}

TEST_F(GuideMaskTest, AClosedMaskTakesEveryTapAndOnlyTheHoleEndsTheWait) {
    auto* start = StartButton(OpenProbe());
    int fired = 0;
    GuideMask::Active().SetTarget(start).SetPenetrable(false).OnTargetClicked([&] { ++fired; });
    ASSERT_TRUE(engine::Display::TapAt({100, 100}).ok);
    EXPECT_EQ(fired, 0) << "a tap outside the hole is swallowed";
    // The tap counts as delivered although the button gets nothing, because the mask took it. The
    // two counters, not ok, tell who received it.
    ASSERT_TRUE(Tap(PathOf(start->GetGameObject())).ok);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(startClicks, 0) << "the control under a closed mask never hears the tap";
}

TEST_F(GuideMaskTest, HidingReportsAtOnceAndAnActivationWithinTheFadeStartsFromAResetMask) {
    std::vector<bool> reports;
    auto sub = GuideMask::OnActiveStatusChanged.AddListener([&](bool active) { reports.push_back(active); });
    auto* start = StartButton(OpenProbe());
    GuideMask::Active().SetTarget(start).SetDescription("点击开始").SetPenetrable(false);
    EXPECT_TRUE(GuideMask::isActive());
    EXPECT_TRUE(game::ApplicationManager::isNoviceGuiding());
    GuideMask::Deactive();
    // No frame has run since Deactive, so the listener was told during the call itself and did not
    // wait for the fade to end.
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    RunFor(0.1);
    // During the fade the two sources differ: listeners have already heard false while isActive
    // still answers true.
    EXPECT_TRUE(GuideMask::isActive()) << "still fading out";

    GuideMask& mask = GuideMask::Active();
    // Description, target and penetrability were all changed by the first activation. Finding the
    // defaults here shows that Active resets the mask even when it never got as far as being
    // hidden.
    EXPECT_EQ(mask.descriptionText(), "");
    EXPECT_EQ(mask.originTarget(), nullptr);
    EXPECT_TRUE(mask.isPenetrable());
    // Longer than the fade, which is over within the 0.3 seconds allowed further down. A fade-out
    // left running would have hidden the mask by now.
    RunFor(0.5);
    EXPECT_TRUE(GuideMask::isActive()) << "the stopped fade-out does not hide the new activation";
    EXPECT_FLOAT_EQ(mask.canvasGroup()->Alpha(), 1);

    GuideMask::Deactive();
    RunFor(0.3);
    EXPECT_FALSE(GuideMask::isActive());
    EXPECT_FALSE(game::ApplicationManager::isNoviceGuiding());
    // The mask is gone at this point, so the dialogue flag alone must be enough to make
    // isNoviceGuiding true.
    engine::Dialogue::SetDialogueRunning(true);
    EXPECT_TRUE(game::ApplicationManager::isNoviceGuiding());
}

TEST_F(GuideMaskTest, APathWithoutASeparatorShowsTheMaskWithoutAHole) {
    OpenProbe();
    engine::GraphOwner* owner = nullptr;
    // The path names a panel but no control inside it, so the step has no target to look for.
    Start(Step("ProbeGuidePanel"), &owner);
    GuideWorld::Step();
    EXPECT_TRUE(log.Contains("引导目标缺失"));
    EXPECT_TRUE(GuideMask::isActive());
    EXPECT_FALSE(Mask().hasHole());
    // A missing target does not end the step: it stays running with the mask up.
    EXPECT_EQ(owner->status(), engine::GraphStatus::Running);
}

TEST_F(GuideMaskTest, AShownPanelCostsNoWaitAndTheTapEndsTheStep) {
    ProbeGuidePanel* panel = OpenProbe();
    engine::GraphOwner* owner = nullptr;
    auto step = Step("ProbeGuidePanel/Window/Start");
    step->guideDescription = "点击开始";
    // The step is moved into the graph, so its fields have to be set before this call.
    Start(std::move(step), &owner);
    GuideWorld::Step();
    // A single frame was enough. A panel already in the Show state leaves nothing to wait for, and
    // input is not blocked.
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_EQ(Mask().originTarget(), StartButton(panel));
    EXPECT_EQ(Mask().descriptionText(), "点击开始");
    ASSERT_TRUE(Tap(PathOf(StartButton(panel)->GetGameObject())).ok);
    EXPECT_EQ(startClicks, 1) << "penetrable by default";
    // The graph notices the tap at its next tick, so one more frame has to pass before the status
    // is read.
    GuideWorld::Step();
    EXPECT_EQ(owner->status(), engine::GraphStatus::Success);
    RunFor(0.3);
    EXPECT_FALSE(GuideMask::isActive()) << "the step's stop hides the mask";
}

TEST_F(GuideMaskTest, AnOpeningPanelIsWaitedForAndThenAHundredMillisecondsMoreWithInputBlocked) {
    auto opening = game::UIManager::ShowAsync(game::PanelName<ProbeGuidePanel>(), false);
    GuideWorld::Step();
    auto* panel = game::UIManager::FindPanel<ProbeGuidePanel>();
    ASSERT_NE(panel, nullptr);
    // The precondition of the test: if the panel had finished showing already, the step would not
    // wait and the checks below would prove nothing.
    ASSERT_EQ(panel->GetState(), game::UIPanelBase::State::Showing);
    Start(Step("ProbeGuidePanel/Window/Start"));
    GuideWorld::Step();
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    EXPECT_FALSE(GuideMask::isActive());
    ASSERT_TRUE(RunUntil([&] { return panel->GetState() == game::UIPanelBase::State::Show; }, 1));
    // The two runs straddle the 100 ms delay: 50 ms after the show ended the mask must still be
    // hidden, and 150 ms after it the mask must be up.
    RunFor(0.05);
    EXPECT_FALSE(GuideMask::isActive()) << "100 ms after the show ended";
    RunFor(0.1);
    EXPECT_TRUE(GuideMask::isActive());
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

TEST_F(GuideMaskTest, APanelThatNeverShowsFailsTheStepAfterTenSecondsOfGameTime) {
    engine::GraphOwner* owner = nullptr;
    Start(Step("ProbeGuidePanel/Window/Start"), &owner);
    GuideWorld::Step();
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    SetTimeScale(0);
    // Twice the time limit passes with the time scale at 0. A timeout measured in real time would
    // have failed the step here.
    RunFor(20);
    EXPECT_EQ(owner->status(), engine::GraphStatus::Running) << "paused game time does not count";
    SetTimeScale(1);
    // Just over the ten seconds, now with game time moving. The failing step must also lift the
    // input block, or the player would be left unable to tap.
    RunFor(10.1);
    EXPECT_TRUE(log.Contains("等待面板[ProbeGuidePanel]显示超时"));
    EXPECT_EQ(owner->status(), engine::GraphStatus::Failure);
    EXPECT_FALSE(GuideMask::isActive());
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

TEST_F(GuideMaskTest, ForceShowPanelOpensTheMissingPanel) {
    // No test code opens the panel here, so the step itself has to do it and then wait for the
    // show as usual.
    auto step = Step("ProbeGuidePanel/Window/Start");
    step->forceShowPanel = true;
    Start(std::move(step));
    ASSERT_TRUE(RunUntil([] { return GuideMask::isActive(); }, 2));
    auto* panel = game::UIManager::FindPanel<ProbeGuidePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Mask().originTarget(), StartButton(panel));
}

TEST_F(GuideMaskTest, ATargetInASubPanelIsPointedAtOnlyOnceItsWindowStoppedGrowing) {
    ProbeGuidePanel* panel = OpenProbe();
    auto* detail = panel->FindSubPanel<DetailSubPanel>();
    ASSERT_NE(detail, nullptr);
    // The outer panel is fully shown while the sub-panel has only begun to open, so the wait seen
    // below is due to the sub-panel on the path.
    detail->Show();
    GuideWorld::Step();
    Start(Step("ProbeGuidePanel/Detail/Window/Confirm"));
    GuideWorld::Step();
    EXPECT_FALSE(GuideMask::isActive());
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    RunFor(0.3);
    EXPECT_TRUE(GuideMask::isActive());
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    // The button's rectangle is measured now, after the growth. A hole fitted while the window was
    // still growing would have a different size or place.
    EXPECT_EQ(engine::ScreenRectOf(Mask().cutoutRect()),
              engine::ScreenRectOf(panel->GetGameObject()->Find("Detail/Window/Confirm")->GetRectTransform()))
        << "fitted to the grown window";
}

TEST_F(GuideMaskTest, AWrongPathIsLoggedAndTheMaskShownAnyway) {
    OpenProbe();
    Start(Step("ProbeGuidePanel/Window/Nothing"));
    GuideWorld::Step();
    // Two messages are expected: one gives the whole path that could not be followed, the other is
    // the same missing-target message as for a path without a separator.
    EXPECT_TRUE(log.Contains("UI路径错误：ProbeGuidePanel/Window/Nothing"));
    EXPECT_TRUE(log.Contains("引导目标缺失"));
    EXPECT_TRUE(GuideMask::isActive());
}

TEST_F(GuideMaskTest, APenetrableTargetTakesTapsOnItsWholeRectangleUntilTheTap) {
    auto* start = StartButton(OpenProbe());
    auto* image = start->GetGameObject()->GetComponent<engine::Image>();
    image->SetSprite("RoundButton", {160, 80});
    start->GetGameObject()->AddComponent<game::IgnoreTransparentRaycast>();
    // The component raises the threshold as soon as it is added. Without this check the later
    // return to the same value would mean little.
    EXPECT_FLOAT_EQ(image->AlphaHitTestMinimumThreshold(), game::IgnoreTransparentRaycast::ALPHA_THRESHOLD);
    GuideMask::Active().SetTarget(start).SetPenetrable(true).OnTargetClicked([] {});
    EXPECT_FLOAT_EQ(image->AlphaHitTestMinimumThreshold(), 0) << "transparent corners take the tap too";
    ASSERT_TRUE(Tap(PathOf(start->GetGameObject())).ok);
    // The mask changes an image that belongs to the target, so it has to put the old threshold
    // back once the tap has come.
    EXPECT_FLOAT_EQ(image->AlphaHitTestMinimumThreshold(), game::IgnoreTransparentRaycast::ALPHA_THRESHOLD);
}

TEST_F(GuideMaskTest, MaskShapesAndDescriptionImagesFollowTheirSprites) {
    GuideMask& mask = GuideMask::Active();
    auto* hole = mask.cutoutRect()->GetGameObject()->GetComponent<engine::Image>();
    const std::string defaultShape = hole->Sprite();
    // A sprite with a border is drawn sliced and one without a border simple. The sliced shape
    // comes first so that the second call has to switch the type back.
    mask.SetMaskShape({"RoundedFrame", {64, 64}, {8, 8, 8, 8}});
    EXPECT_EQ(hole->GetType(), engine::Image::Type::Sliced);
    mask.SetMaskShape({"Circle", {64, 64}, {}});
    EXPECT_EQ(hole->GetType(), engine::Image::Type::Simple);
    EXPECT_EQ(hole->Sprite(), "Circle");

    mask.SetTarget(StartButton(OpenProbe()));
    engine::RectTransform* box = mask.m_DescContainter.Get();
    // An arbitrary marker position: if the box is anywhere else later, it has been placed again
    // after the image changed its size.
    box->SetAnchoredPosition({5, 5});
    mask.SetDescriptionSprite({"Arrow", {90, 40}, {}});
    EXPECT_TRUE(mask.m_DescImage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(mask.m_DescImage->GetRectTransform()->SizeDelta(), (Vector2{90, 40}));
    GuideWorld::Step(2);
    EXPECT_NE(box->AnchoredPosition(), (Vector2{5, 5})) << "placed again a frame later";

    GuideMask::Deactive();
    RunFor(0.3);
    GuideMask::Active();
    // The hole pointer was taken before the mask was hidden and is still used here: a new
    // activation works on the same objects and resets them.
    EXPECT_EQ(hole->Sprite(), defaultShape) << "each activation restores the content's shape";
    EXPECT_FALSE(mask.m_DescImage->GetGameObject()->ActiveSelf());
}

// Records what the back-key check says in each frame's update.
class BackKeyProbe : public engine::Component {
public:
    std::vector<bool> seen;

protected:
    // Sampled inside Update because a key-down lasts a single frame; a check made between frames
    // by the test could miss it.
    void Update() override { seen.push_back(game::ApplicationManager::GetCancelButtonDown()); }
};

TEST_F(GuideMaskTest, TheBackKeyIsIgnoredWhileTheGuideRuns) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<BackKeyProbe>();
    GuideWorld::Step();
    // Drops the sample of the frame just stepped, so the list holds exactly the two frames that
    // follow the key press.
    probe->seen.clear();
    engine::Input::SimulateKeyPress(engine::KeyCode::Escape);
    GuideWorld::Step(2);
    // The press shows in the first frame and is over in the second. This also proves that the
    // simulated key reaches the check, without which the all-false result under the mask would say
    // nothing.
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));

    GuideMask::Active();
    probe->seen.clear();
    engine::Input::SimulateKeyPress(engine::KeyCode::Escape);
    GuideWorld::Step(2);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, false}));
}

}  // namespace
