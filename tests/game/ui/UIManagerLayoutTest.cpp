/*
 * Covers the screen geometry of the panel layers: the anchors that keep a layer within the safe
 * area, and the lift that brings a focused field above the on-screen keyboard. The calculations
 * are tested first as plain functions with the screen's figures passed in. The fixture then sets
 * such figures on the simulated screen and keyboard and steps the world to see them applied.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/InputField.hpp"
#include "tests/game/ui/PanelFixture.hpp"

using namespace paneltest;
using engine::Rect;
using engine::ScreenOrientation;
using engine::Vector2;
using game::ComputeKeyboardOffset;
using game::ComputeSafeAreaAnchors;
using game::SafeAreaAnchors;
using game::UIManager;

namespace {

TEST(SafeAreaFit, OnlyLandscapeLeftAndPortraitRemoveInsets) {
    const Rect safe{100, 50, 1700, 1000};  // on a 2000 x 1100 screen
    struct Case {
        const char* name;
        ScreenOrientation orientation;
        bool enabled;
        Rect safeArea;
        SafeAreaAnchors expected;
    };
    // The area spans 100 to 1800 across and 50 to 1050 upwards. Landscape left gives 100 / 2000 =
    // 0.05 and 1800 / 2000 = 0.9 with the height left whole; portrait cuts only the top, at 1050 /
    // 1100. Empty braces stand for the default anchors.
    const Case cases[] = {
        {"landscape left", ScreenOrientation::LandscapeLeft, true, safe, {{0.05f, 0}, {0.9f, 1}}},
        {"portrait keeps the bottom", ScreenOrientation::Portrait, true, safe, {{0, 0}, {1, 1050.0f / 1100.0f}}},
        {"landscape right", ScreenOrientation::LandscapeRight, true, safe, {}},
        {"upside down", ScreenOrientation::PortraitUpsideDown, true, safe, {}},
        {"fitting off", ScreenOrientation::LandscapeLeft, false, safe, {}},
        {"nothing seen yet", ScreenOrientation::LandscapeLeft, true, Rect{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeSafeAreaAnchors(c.safeArea, 2000, 1100, c.orientation, c.enabled), c.expected);
    }
}

// The field's y counts from the root's centre, so half the root's height is added to measure it
// from the bottom: -300 + 540 = 240. In the last case the sum is 200 - 835 + 60 = -575, which is
// raised to 0.
TEST(KeyboardOffset, LiftsTheFieldAboveTheKeyboardAndNeverLowersIt) {
    // 400 * 1080 / 1080 - (-300 - 5 + 540) + 60
    EXPECT_EQ(ComputeKeyboardOffset(400, 1080, 1080, -300, 60), 225);
    // Root twice the screen's height: the keyboard covers twice as many units.
    EXPECT_EQ(ComputeKeyboardOffset(400, 1080, 2160, -300, 60), 400 * 2 - (-300 - 5 + 1080) + 60);
    // 300 - (-400.5 - 5 + 500) + 10 = 215.5, truncated toward zero.
    EXPECT_EQ(ComputeKeyboardOffset(300, 1000, 1000, -400.5f, 10), 215);
    // A field high enough already stays put.
    EXPECT_EQ(ComputeKeyboardOffset(200, 1080, 1080, 300, 60), 0);
}

class UIManagerLayoutTest : public PanelWorld {};

TEST_F(UIManagerLayoutTest, FixedLayerFollowsTheSafeAreaAndTheSwitch) {
    std::vector<Rect> seen;
    auto listener = UIManager::OnSafeAreaChanged.AddListener([&](Rect r) { seen.push_back(r); });
    engine::Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // On a screen 1920 wide: 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95.
    engine::Screen::SetSafeArea({96, 0, 1728, 1080});
    Step();
    auto* fixed = UIManager::GetLayerRectTransform(game::UILayer::Fixed);
    EXPECT_FLOAT_EQ(fixed->AnchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(fixed->AnchorMax().x, 0.95f);
    EXPECT_EQ(UIManager::GetLayerRectTransform(game::UILayer::Normal)->AnchorMin(), (Vector2{0, 0}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Rect{96, 0, 1728, 1080}));

    // The anchors glide back even with game time stopped: 0.1 s is partway, 0.3 s is past the end.
    SetTimeScale(0);
    UIManager::SetEnableSafeAreaFitter(false);
    EXPECT_EQ(seen.size(), 2u);  // raised also when fitting is off
    RunFor(0.1);
    EXPECT_GT(fixed->AnchorMin().x, 0);
    RunFor(0.2);
    EXPECT_EQ(fixed->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(fixed->AnchorMax(), (Vector2{1, 1}));
    // The switch is shared static state, so it is put back for the tests that follow.
    UIManager::SetEnableSafeAreaFitter(true);
    // The callback refers to the local seen, while the event outlives the test.
    listener.Dispose();
}

TEST_F(UIManagerLayoutTest, TheFocusedFieldsPanelRisesAboveTheKeyboardAndComesBack) {
    game::RegisterPanelContent<BetaPanel>([](engine::GameObject* root) {
        auto* field = engine::GameObject::CreateUI("Field", root);
        field->GetRectTransform()->SetAnchoredPosition({0, -300});
        field->GetRectTransform()->SetSizeDelta({300, 60});
        field->AddComponent<engine::InputField>();
    });
    auto* panel = Open<BetaPanel>();
    ASSERT_NE(panel, nullptr);
    // Field and keyboard repeat the figures of the first offset case above, hence the same 225.
    engine::EventSystem::SetSelectedGameObject(panel->GetGameObject()->Find("Field"));
    auto keyboard = engine::TouchScreenKeyboard::Open("");
    s_VisibleFrameHeight = 1080 - 400;
    Step();
    EXPECT_EQ(UIManager::KeyboardHeight(), 400);
    auto* root = panel->GetRectTransform();
    EXPECT_EQ(root->AnchoredPosition(), (Vector2{0, 225}));

    // The same height again moves nothing.
    root->SetAnchoredPosition({0, 7});
    // A second lift would put y back to 225; 7 shows that the unchanged height is ignored.
    Step();
    EXPECT_EQ(root->AnchoredPosition(), (Vector2{0, 7}));

    keyboard->Close(engine::TouchScreenKeyboard::Status::Done);
    // The visible height still reads 680; closing the keyboard is enough to bring its height to 0,
    // and the panel returns to 0, not to 7.
    Step();
    EXPECT_EQ(UIManager::KeyboardHeight(), 0);
    EXPECT_EQ(root->AnchoredPosition(), (Vector2{0, 0}));
}

}  // namespace
