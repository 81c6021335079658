/*
 * Checks how a FloatingText animates, returns to its pool and finds its place over a target, on
 * the sandbox's canvas while RunFor lets time pass. Setters return the text, so a test configures
 * it in one chain and then calls Show, which starts the animation. The placement tests stop at
 * SetTarget and compare the parent and position with values worked out from the camera by hand.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "tests/support/BattleSandbox.hpp"
#include "tests/support/UiBuilder.hpp"

using game::FloatingText;

namespace {

class FloatingTextTest : public testsupport::BattleSandbox {
protected:
    // Each call builds another 100 by 100 rect, so a test that needs the same target twice has to
    // keep the pointer.
    engine::Transform* Target() { return testsupport::MakeRect("Target", canvas, {0, 0}, {100, 100})->GetTransform(); }
};

struct TimingCase {
    float timeScale;
};
class FloatingTextTimingTest : public FloatingTextTest, public ::testing::WithParamInterface<TimingCase> {};

// Rises 80 in 0.9 s, shrinks to 70 % over 1.2 s, fades between 0.9 s and 1.2 s, all divided by the scale.
TEST_P(FloatingTextTimingTest, ChainsRiseShrinkAndFadeDividedByTimeScale) {
    const float s = GetParam().timeScale;
    int completed = 0;
    // The callback holds completed by reference, so the animation has to end before the test body
    // returns.
    FloatingText* text =
        FloatingText::Create(Target(), engine::Color{1, 0, 0, 1}, FloatingText::DEFAULT_FLOATING_HEIGHT)
            ->SetFontSize(50)
            ->SetTimeScale(s)
            ->OnComplete([&] { ++completed; });
    // Read before Show because the rise is measured as a difference from wherever the text was
    // placed.
    engine::Vector2 start = text->rectTransform()->AnchoredPosition();
    text->Show("1234");
    EXPECT_EQ(text->label()->GetText(), "1234");
    // Stops just after the rise ends at 0.9 s, which is 0.4525 s of running at scale 2. The fade
    // is then only 0.005 s into its 0.3 s, so alpha still counts as 1 within the tolerance.
    RunFor(0.905 / s, 0.001f);
    EXPECT_NEAR(text->rectTransform()->AnchoredPosition().y - start.y, 80, 0.5);
    EXPECT_NEAR(text->canvasGroup()->Alpha(), 1, 0.05);
    // Now 1.055 s of unscaled time, about halfway through the fade. The wide bounds of 0.2 and 0.8
    // do not depend on the exact easing curve.
    RunFor(0.15 / s, 0.001f);
    EXPECT_GT(text->canvasGroup()->Alpha(), 0.2f);
    EXPECT_LT(text->canvasGroup()->Alpha(), 0.8f);
    EXPECT_EQ(completed, 0);
    // Reaches 1.255 s, past the end at 1.2 s, so completion must have been reported once and the
    // text put away.
    RunFor(0.2 / s, 0.001f);
    EXPECT_EQ(completed, 1);
    // The shrunken scale can still be read here, so going back to the pool does not restore it.
    EXPECT_NEAR(text->GetTransform()->LocalScale().x, 0.7f, 0.01);
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf());
    EXPECT_EQ(FloatingText::floatingTextPool().Count(), 1);
}

// The full 1.2 s becomes 0.6 s at scale 2 and about 0.29 s at 4.2, so a step that ignored the
// scale would miss its checkpoint.
INSTANTIATE_TEST_SUITE_P(Scales, FloatingTextTimingTest,
                         ::testing::Values(TimingCase{1}, TimingCase{2}, TimingCase{4.2f}));

TEST_F(FloatingTextTest, ResetKeepsFloatingPositionAndReusesTexts) {
    FloatingText* first = FloatingText::Create();
    EXPECT_EQ(first->floatingRelativePosition(), (engine::Vector2{0, 100}));
    // The short duration lets the animation finish within the 0.2 s below; only a finished text is
    // back in the pool for the next Create.
    first->SetFloatingPosition({5, 30})->SetFloatingDuration(0.1f)->SetFontStyle(game::FontStyle::Normal);
    first->Show("a");
    RunFor(0.2);
    FloatingText* again = FloatingText::Create();
    EXPECT_EQ(again, first);
    // The position set by the previous user survives reuse, while duration, style and font size
    // return to their defaults. Code that needs a certain position must set it each time.
    EXPECT_EQ(again->floatingRelativePosition(), (engine::Vector2{5, 30}));
    EXPECT_FLOAT_EQ(again->floatingDuration(), 1.2f);
    EXPECT_EQ(again->fontStyle(), game::FontStyle::BoldAndItalic);
    EXPECT_FLOAT_EQ(again->label()->FontSize(), 40);
}

TEST_F(FloatingTextTest, RandomDirectionDriftsAtMostHalfTheHeight) {
    std::mt19937_64 random(SEED);
    for (int i = 0; i < 50; ++i) {
        FloatingText* text = FloatingText::CreateWithRandomDirection(Target(), {}, 80, random);
        // With a height of 80 the sideways drift may lie anywhere from -40 to 40, while the rise
        // stays exactly 80.
        EXPECT_LE(std::abs(text->floatingRelativePosition().x), 40);
        EXPECT_EQ(text->floatingRelativePosition().y, 80);
    }
}

TEST_F(FloatingTextTest, DelayedShowWaitsDelayOverTimeScale) {
    FloatingText* text = FloatingText::Create()->SetTimeScale(2);
    // The delay is scaled too: 0.6 s at scale 2 is 0.3 s, so the text is still hidden at 0.28 s
    // and visible at 0.32 s.
    text->Show("late", 0.6f);
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf());
    RunFor(0.28, 0.01f);
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf());
    RunFor(0.04, 0.01f);
    EXPECT_TRUE(text->GetGameObject()->ActiveSelf());
    EXPECT_EQ(text->label()->GetText(), "late");
}

// Where SetTarget puts a text, by the kind of canvas at the top of the target's hierarchy. The headless
// camera maps world to screen one to one around its position, the screen's centre at (960, 540).
class FloatingTextTargetTest : public FloatingTextTest {
protected:
    engine::Camera* MakeCamera(const std::string& name, engine::Vector3 position) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<engine::Camera>();
    }
    engine::GameObject* MakeCanvas(engine::RenderMode mode, engine::Camera* camera) {
        engine::GameObject* go = engine::GameObject::CreateUI("OtherCanvas");
        auto* c = go->AddComponent<engine::Canvas>();
        c->SetRenderMode(mode);
        c->SetWorldCamera(camera);
        return go;
    }
    // A target deep in `canvasObject`'s hierarchy, at world position (30, 40).
    engine::Transform* TargetIn(engine::GameObject* canvasObject) {
        // The extra panel keeps the target from being a direct child of the canvas, so SetTarget
        // has to look further up than the parent.
        engine::GameObject* panel = testsupport::MakeRect("Panel", canvasObject, {0, 0}, {200, 200});
        engine::Transform* target = testsupport::MakeRect("Hero", panel, {0, 0}, {50, 50})->GetTransform();
        target->SetPosition({30, 40, 0});
        return target;
    }
    void SetUp() override {
        FloatingTextTest::SetUp();
        // Texts seen through the main camera hang under this container and are compared with plain
        // screen positions, which only works while it sits at the origin.
        ASSERT_EQ(FloatingText::container()->Position(), (engine::Vector3{0, 0, 0}));
    }
};

TEST_F(FloatingTextTargetTest, AnOverlayTargetTakesTheTextOntoItsCanvasWithoutTheOffset) {
    engine::Transform* target = TargetIn(canvas);
    FloatingText* text = FloatingText::Create()->SetTarget(target);
    EXPECT_EQ(text->GetGameObject()->Parent(), canvas);
    EXPECT_EQ(text->GetTransform()->Position(), target->Position());
}

TEST_F(FloatingTextTargetTest, ACameraCanvasIsSeenThroughItsOwnCamera) {
    // The main camera stands far off on purpose: seen through it, x would be 30 + 500 + 960 = 1490
    // instead of the expected 890.
    engine::Camera::SetMain(MakeCamera("Main", {-500, -500, -10}));
    engine::GameObject* cameraCanvas =
        MakeCanvas(engine::RenderMode::ScreenSpaceCamera, MakeCamera("UiCamera", {100, 50, -10}));
    FloatingText* text = FloatingText::Create()->SetTarget(TargetIn(cameraCanvas));
    EXPECT_EQ(text->GetGameObject()->Parent(), cameraCanvas);
    engine::Vector2 anchored = text->rectTransform()->AnchoredPosition();
    EXPECT_NEAR(anchored.x, 30 - 100 + 960, 1e-3);
    // The 0.2 is the upward offset SetTarget applies when the caller passes none.
    EXPECT_NEAR(anchored.y, 40 + 0.2f - 50 + 540, 1e-3);
}

struct MainCameraCase {
    const char* name;
    bool worldSpaceCanvas;  // else a plain (non-interface) target
};
class FloatingTextMainCameraTest : public FloatingTextTargetTest,
                                   public ::testing::WithParamInterface<MainCameraCase> {};

TEST_P(FloatingTextMainCameraTest, IsSeenThroughTheMainCameraUnderTheContainer) {
    MakeCamera("Main", {-200, 100, -10});
    engine::Transform* target = nullptr;
    if (GetParam().worldSpaceCanvas) {
        target = TargetIn(MakeCanvas(engine::RenderMode::WorldSpace, nullptr));
    } else {
        // Made with Create and not CreateUI, so although its parent is the overlay canvas it must
        // not be handled as an interface element.
        target = engine::GameObject::Create("Plain", canvas)->GetTransform();
        target->SetPosition({30, 40, 0});
    }
    // The offset is added in world units before projection, which gives (1190, 481) on the screen
    // for both kinds of target.
    FloatingText* text = FloatingText::Create()->SetTarget(target, {0, 1, 0});
    EXPECT_EQ(text->GetGameObject()->Parent(), FloatingText::container()->GetGameObject());
    engine::Vector2 anchored = text->rectTransform()->AnchoredPosition();
    EXPECT_NEAR(anchored.x, 30 + 200 + 960, 1e-3);
    EXPECT_NEAR(anchored.y, 40 + 1 - 100 + 540, 1e-3);
}

// The case name becomes the test's suffix, so it must be unique and made of characters GoogleTest
// accepts in names.
INSTANTIATE_TEST_SUITE_P(Targets, FloatingTextMainCameraTest,
                         ::testing::Values(MainCameraCase{"WorldSpaceCanvas", true}, MainCameraCase{"Plain", false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
