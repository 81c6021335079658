/*
 * Drives four input widgets the way a player would, with pointer events, console commands and
 * drags, on a canvas of fixed size. The shared fixture builds the canvas and the console, and a
 * derived fixture per widget adds the objects and sets by hand the references the widget needs.
 * Results are read from the components and, for what the player sees, from the text picture of the
 * display. Pointer events act at once, while timed or layout-driven changes need frames to run in
 * between.
 */
#include <gtest/gtest.h>

#include "engine/console/Console.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/screen/Display.hpp"
#include "game/ui/Joystick.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/ScrollableArrowController.hpp"
#include "game/ui/SliderStepper.hpp"
#include "tests/support/UiBuilder.hpp"
#include "tests/support/World.hpp"

using engine::Display;
using engine::EventSystem;
using engine::GameObject;
using engine::Vector2;

namespace {

class InputWidgetsTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A fixed resolution keeps literal pointer positions such as {10, 10} at the same place
        // relative to the widgets.
        engine::Screen::SetResolution(1920, 1080);
        canvas = testsupport::MakeCanvas("Widgets");
        // Adds the screen commands to the console; the long press tests use "hold".
        engine::RegisterScreenCommands(console);
    }
    // Screen position of the object's middle, the space in which the pointer events are given.
    static Vector2 Centre(GameObject* go) { return engine::ScreenRectOf(go->GetRectTransform()).Center(); }
    static bool Shows(const std::string& fragment) { return Display::Picture().find(fragment) != std::string::npos; }

    GameObject* canvas = nullptr;
    engine::Console console;
};

// ---- long press ----

class LongPressTest : public InputWidgetsTest {
protected:
    void SetUp() override {
        InputWidgetsTest::SetUp();
        engine::Button* button = testsupport::MakeButton("Skill", canvas, "技能", {0, 0});
        trigger = button->GetGameObject()->AddComponent<game::LongPressedEventTrigger>();
        // The subscriptions are kept for as long as the fixture lives, next to the counters their
        // listeners change.
        keep.push_back(trigger->onShortPressed().AddListener([this] { ++shortPresses; }));
        keep.push_back(trigger->onLongPressed().AddListener([this] { ++longPresses; }));
        keep.push_back(trigger->onLongPressCanceled().AddListener([this] { ++cancels; }));
        Step();
    }
    game::LongPressedEventTrigger* trigger = nullptr;
    std::vector<engine::Subscription> keep;
    int shortPresses = 0, longPresses = 0, cancels = 0;
};

TEST_F(LongPressTest, AConsoleHoldPastTheDurationFiresOnceAndCancelsOnRelease) {
    engine::CommandResult r = console.Execute("hold Widgets/Skill 1.5");
    ASSERT_TRUE(r.ok) << r.output;
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(shortPresses, 0);
    EXPECT_EQ(cancels, 2);  // the release and the finger leaving the button
    EXPECT_FALSE(trigger->IsPressing());
}

TEST_F(LongPressTest, AShortHoldIsATap) {
    // Here the button is addressed by its label instead of its path.
    ASSERT_TRUE(console.Execute("hold 技能 0.4").ok);
    EXPECT_EQ(shortPresses, 1);
    EXPECT_EQ(longPresses, 0);
    EXPECT_EQ(cancels, 0);
}

TEST_F(LongPressTest, DraggingOffAfterALongPressCancelsAndReleasingCancelsAgain) {
    GameObject* skill = canvas->Find("Skill");
    EventSystem::PointerDown(Centre(skill));
    // 0.9 s and then 0.2 s more bracket the threshold: nothing has fired at 0.9 s, and the long
    // press has by 1.1 s.
    RunFor(0.9);
    EXPECT_EQ(longPresses, 0);
    RunFor(0.2);
    EXPECT_EQ(longPresses, 1);
    RunFor(2);
    EXPECT_EQ(longPresses, 1);  // no repetition while the finger stays down
    // Leaving the button cancels while the finger is still down, and the release outside then
    // cancels a second time. Neither counts as a short press, because the long press has already
    // fired.
    EventSystem::PointerMove({10, 10});
    EXPECT_EQ(cancels, 1);
    EventSystem::PointerUp({10, 10});
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(shortPresses, 0);
}

TEST_F(LongPressTest, AtTimeScaleZeroALongPressNeverFires) {
    SetTimeScale(0);
    // The press is measured in scaled time, which stands still, so even a hold of 5 ends as a
    // short press.
    ASSERT_TRUE(console.Execute("hold Widgets/Skill 5").ok);
    EXPECT_EQ(longPresses, 0);
    EXPECT_EQ(shortPresses, 1);
}

TEST_F(LongPressTest, DisablingResetsThePress) {
    EventSystem::PointerDown(Centre(canvas->Find("Skill")));
    RunFor(0.6);
    // The two waits add up to 1.2 s, beyond the 1.1 s by which an undisturbed press has fired. No
    // long press therefore means that disabling threw away the first 0.6 s and the press itself.
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    RunFor(0.6);
    EXPECT_EQ(longPresses, 0);
    // Lifts the finger again so that the test does not end with the pointer down.
    EventSystem::PointerUp(Centre(canvas->Find("Skill")));
}

// ---- joystick ----

class JoystickTest : public InputWidgetsTest {
protected:
    void SetUp() override {
        InputWidgetsTest::SetUp();
        GameObject* root = testsupport::MakeRect("Joystick", canvas, {-600, -200}, {400, 400});
        root->AddComponent<engine::CanvasGroup>();
        stick = root->AddComponent<engine::TouchJoystick>();
        GameObject* area = testsupport::MakeRect("Area", root, {0, 0}, {400, 400});
        area->AddComponent<engine::Image>();
        area->AddComponent<engine::BoxCollider2D>();
        GameObject* lights = testsupport::MakeRect("Lights", root, {0, 0}, {400, 400});
        struct Light {
            const char* name;
            const char* arrow;
            Vector2 direction;
        };
        for (const Light& l : {Light{"Up", "↑", {0, 1}}, Light{"Right", "→", {1, 0}}, Light{"Down", "↓", {0, -1}},
                               Light{"Left", "←", {-1, 0}}}) {
            // Puts each arrow 150 units from the middle, for example Up at {0, 150}; with half its
            // size, 30, it still lies inside the 400 wide area.
            GameObject* go = testsupport::MakeRect(l.name, lights, l.direction * 150, {60, 60});
            auto* text = go->AddComponent<engine::Text>();
            text->SetText(l.arrow);
            // The arrows lie over the touch area, so they must not catch the pointer meant for it.
            text->SetRaycastTarget(false);
            go->AddComponent<game::JoystickDirectionIndicator>()->direction = l.direction;
        }
        joystick = root->AddComponent<game::Joystick>();
        // The references are set before the first frame runs with the joystick.
        joystick->m_JoystickScript = stick;
        joystick->m_JoystickArea = area->GetRectTransform();
        joystick->m_IndicatorRoot = lights->GetRectTransform();
        Step();
    }
    float Alpha() const { return joystick->GetComponent<engine::CanvasGroup>()->Alpha(); }
    // This is the raw colour alpha, which is not clamped and may be negative.
    float LightAlpha(const char* name) const {
        return canvas->Find(std::string("Joystick/Lights/") + name)->GetComponent<engine::Text>()->GetColor().a;
    }
    engine::TouchJoystick* stick = nullptr;
    game::Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, AtRestItIsDimAndNoDirectionIsLit) {
    EXPECT_FLOAT_EQ(Alpha(), 0.3f);
    EXPECT_FALSE(joystick->isExecuting());
    // An unlit arrow has an alpha below zero, not exactly zero, and the display then leaves its
    // text out.
    for (const char* name : {"Up", "Right", "Down", "Left"}) EXPECT_LT(LightAlpha(name), 0) << name;
    EXPECT_FALSE(Shows("→"));
    EXPECT_EQ(joystick->Indicators().size(), 4u);
    // The joystick has handed its area to the touch script as the view that takes the gesture.
    EXPECT_EQ(stick->GestureView(), canvas->Find("Joystick/Area"));
}

TEST_F(JoystickTest, WhileDraggedItBrightensAndLightsTheDirectionsNearTheDeflection) {
    Vector2 centre = Centre(canvas->Find("Joystick/Area"));
    EventSystem::PointerDown(centre);
    EventSystem::PointerMove(centre + Vector2{50, 0});
    // An offset of 100 from the centre is full deflection, x = 1. That matches Right's direction
    // {1, 0} exactly, so its alpha is 1.
    EventSystem::PointerMove(centre + Vector2{100, 0});
    Step();
    EXPECT_TRUE(joystick->isExecuting());
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);
    EXPECT_FLOAT_EQ(joystick->GetInput().x, 1);
    EXPECT_FLOAT_EQ(LightAlpha("Right"), 1);
    EXPECT_LT(LightAlpha("Up"), 0);
    EXPECT_LT(LightAlpha("Left"), 0);
    EXPECT_TRUE(Shows("text Widgets/Joystick/Lights/Right \"→\""));
    EXPECT_FALSE(Shows("↑"));

    // Half way between right and up both glow a little.
    EventSystem::PointerMove(centre + Vector2{50, 50});
    // The expected value is 1 - 1.42 * distance. A deflection of {0.5, 0.5} is 0.7071 away from
    // both {1, 0} and {0, 1}, which gives about -0.004 for the two arrows alike.
    EXPECT_NEAR(LightAlpha("Right"), 1 - 1.42f * 0.7071f, 1e-4);
    EXPECT_NEAR(LightAlpha("Up"), LightAlpha("Right"), 1e-6);

    EventSystem::PointerUp(centre + Vector2{50, 50});
    Step();
    EXPECT_FLOAT_EQ(Alpha(), 0.3f);
    EXPECT_LT(LightAlpha("Right"), 0);
}

TEST_F(JoystickTest, ADragOutsideTheAreaIsIgnoredAndTheColliderFollowsTheArea) {
    // The move is 100 long, as much as a full deflection, but it starts outside the area and so
    // must not start the joystick.
    EventSystem::PointerDown({1800, 900});
    EventSystem::PointerMove({1700, 900});
    Step();
    EXPECT_FALSE(joystick->isExecuting());
    EventSystem::PointerUp({1700, 900});
    EXPECT_EQ(joystick->AreaCollider()->Size(), (Vector2{400, 400}));
    // No frame runs before the next check, so the collider has to follow the resize at once.
    canvas->Find("Joystick/Area")->GetRectTransform()->SetSizeDelta({600, 300});
    EXPECT_EQ(joystick->AreaCollider()->Size(), (Vector2{600, 300}));
}

// ---- slider stepper ----

// A marker that shows its state as a dot.
class DotStep : public game::StepItem {
public:
    // The base call stores the state that isActive() reports and Dots() reads; the text is just
    // its visible form and is skipped without a Text component.
    void SetIsActive(bool active) override {
        StepItem::SetIsActive(active);
        if (auto* text = GetComponent<engine::Text>()) text->SetText(active ? "●" : "○");
    }
};

class SliderStepperTest : public InputWidgetsTest {
protected:
    void SetUp() override {
        InputWidgetsTest::SetUp();
        engine::Content::Register("StepMarker", [](GameObject* parent) {
            GameObject* go = GameObject::CreateUI("StepMarker", parent);
            go->AddComponent<engine::Text>()->SetRaycastTarget(false);
            go->AddComponent<DotStep>();
            return go;
        });
        // The spawner takes the loaded prefab as a constructor argument, so the load must finish
        // first.
        auto load = engine::Content::LoadAssetAsync("StepMarker");
        ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }, 1));
        GameObject* bar = testsupport::MakeRect("Waves", canvas, {0, 300}, {800, 40});
        bar->AddComponent<engine::Image>();
        slider = bar->AddComponent<engine::Slider>();
        slider->SetWholeNumbers(true);
        // Whole numbers from 0 to 4 give five values and hence five markers.
        slider->SetMaxValue(4);
        GameObject* row = testsupport::MakeRect("Steps", bar, {0, -40}, {800, 40});
        auto* layout = row->AddComponent<engine::GridLayoutGroup>();
        layout->SetCellSize({40, 40});
        auto* spawner = row->AddComponent<game::PrefabSpawner>(load->Result().value);
        stepper = bar->AddComponent<game::SliderStepper>();
        stepper->m_StepItemSpawner = spawner;
        stepper->m_StepLayout = layout;
    }
    // One character per marker in order, "1" for lit; no markers give an empty string.
    std::string Dots() const {
        std::string out;
        for (const auto& item : stepper->stepItems()) out += item->isActive() ? "1" : "0";
        return out;
    }
    engine::Slider* slider = nullptr;
    game::SliderStepper* stepper = nullptr;
};

TEST_F(SliderStepperTest, OneMarkerPerValueLitUpToTheValue) {
    stepper->Generate();
    EXPECT_EQ(stepper->step(), 5);
    EXPECT_EQ(Dots(), "10000");
    // Five markers have four gaps: 800 / 4 = 200 from one marker to the next, less the cell width
    // of 40, leaves 160. The first and last marker centres are then 800 apart, the width of the
    // bar.
    EXPECT_FLOAT_EQ(stepper->m_StepLayout->Spacing().x, 800.0f / 4 - 40);
    // Value 2 lights the markers for 0, 1 and 2, one more than the value itself.
    stepper->SetValue(2);
    EXPECT_EQ(Dots(), "11100");
    std::string picture = Display::Picture();
    EXPECT_NE(picture.find("slider Widgets/Waves \"● ● ● ○ ○\" 2 (0..4)"), std::string::npos) << picture;

    stepper->SetStep(5);  // the same count: nothing is rebuilt
    EXPECT_EQ(Dots(), "11100");
    // Another count rebuilds the row, after which the first marker alone is lit although the value
    // was 2 before.
    stepper->SetStep(3);
    EXPECT_EQ(Dots(), "100");
}

TEST_F(SliderStepperTest, FewerThanTwoStepsAreCentredWithoutSpacingAndLogged) {
    // A maximum of 0 leaves one value, so there is no gap to divide the width by, and the spacing
    // is 0.
    slider->SetMaxValue(0);
    stepper->Generate();
    EXPECT_EQ(stepper->step(), 1);
    EXPECT_EQ(Dots(), "1");
    EXPECT_FLOAT_EQ(stepper->m_StepLayout->Spacing().x, 0);
    EXPECT_TRUE(log.Contains("SliderStepper"));
    // Zero steps are accepted and remove the last marker.
    stepper->SetStep(0);
    EXPECT_EQ(Dots(), "");
}

// ---- scroll arrows ----

class ScrollArrowsTest : public InputWidgetsTest {
protected:
    // Builds a 400 x 300 view that scrolls along one axis and creates arrows for that axis alone;
    // the other two references stay unset.
    engine::ScrollRect* MakeScroll(bool horizontal, Vector2 contentSize) {
        GameObject* view = testsupport::MakeRect("List", canvas, {0, 0}, {400, 300});
        view->AddComponent<engine::Image>();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(horizontal);
        scroll->SetVertical(!horizontal);
        GameObject* content = GameObject::CreateUI("Content", view);
        auto* rect = content->GetRectTransform();
        // Anchors and pivot at the top left make the content start at that corner and grow to the
        // right and downwards.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta(contentSize);
        scroll->SetContent(rect);
        auto* arrows = view->AddComponent<game::ScrollableArrowController>();
        using Field = engine::Ref<GameObject>*;
        // Pairs each arrow field with the object's name, so that one loop can create the arrow and
        // store it in the right field.
        std::vector<std::pair<Field, const char*>> wanted;
        if (horizontal) wanted = {{&arrows->leftArrow, "Left"}, {&arrows->rightArrow, "Right"}};
        else wanted = {{&arrows->upArrow, "Up"}, {&arrows->downArrow, "Down"}};
        for (auto [field, name] : wanted) {
            GameObject* arrow = testsupport::MakeRect(name, view, {0, 0}, {30, 30});
            testsupport::AddLabel(arrow, name);
            *field = arrow;
        }
        Step(2);
        return scroll;
    }
    // Lists the visible arrows in the fixed order Up, Down, Left, Right, separated by spaces.
    // Arrows that were not created are skipped like hidden ones.
    std::string Arrows() const {
        std::string out;
        for (const char* name : {"Up", "Down", "Left", "Right"})
            if (GameObject* arrow = canvas->Find(std::string("List/") + name); arrow && arrow->ActiveSelf())
                out += out.empty() ? name : std::string(" ") + name;
        return out;
    }
};

TEST_F(ScrollArrowsTest, HorizontalArrowsShowWhereMoreContentLies) {
    engine::ScrollRect* scroll = MakeScroll(true, {404, 300});
    EXPECT_EQ(Arrows(), "");  // 4 units wider is not enough
    // Now 1200 - 400 = 800 units are hidden, all of them to the right because the list is at its
    // start. A resize needs a frame before the arrows change.
    scroll->Content()->SetSizeDelta({1200, 300});
    Step();
    EXPECT_EQ(Arrows(), "Right");
    EXPECT_TRUE(Shows("text Widgets/List/Right/Label \"Right\""));
    // Scrolling updates the arrows at once, without a frame in between.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_EQ(Arrows(), "Left Right");
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(Arrows(), "Left");
}

TEST_F(ScrollArrowsTest, AVerticalListAtTheTopShowsOnlyTheDownArrowAndFollowsItsContent) {
    engine::ScrollRect* scroll = MakeScroll(false, {400, 200});
    EXPECT_EQ(Arrows(), "");
    scroll->Content()->SetSizeDelta({400, 900});  // the list grew while open
    Step();
    EXPECT_EQ(Arrows(), "Down");
    // The content is 900 - 300 = 600 units taller than the view, so a drag of 300 stops part of
    // the way down and both arrows show.
    ASSERT_TRUE(Display::Drag("Widgets/List", {0, 300}).ok);
    EXPECT_EQ(Arrows(), "Up Down");
    // The arrows pulse in unscaled time.
    SetTimeScale(0);
    RunFor(0.25);
    EXPECT_LT(canvas->Find("List/Down")->GetTransform()->LocalScale().x, 1);
}

}  // namespace
