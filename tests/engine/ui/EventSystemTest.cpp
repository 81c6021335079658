#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/Selectable.hpp"
#include "tests/support/UiBuilder.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;
using testsupport::MakeButton;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

class EventSystemTest : public testsupport::WorldTest {};

constexpr Vector2 SCREEN_CENTRE{960, 540};

TEST_F(EventSystemTest, TapReachesTheTopButtonUnlessItsGroupLetsTouchesThrough) {
    struct Case {
        const char* name;
        bool blocksRaycasts;
        bool interactable;
        int frontClicks;
        int backClicks;
    };
    const Case cases[] = {
        {"plain group", true, true, 1, 0},
        {"group lets touches through", false, true, 0, 1},
        // A group that is not interactable still takes the touch; its button just ignores it.
        {"non-interactable group", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameObject* canvas = MakeCanvas("UI");
        Button* back = MakeButton("Back", canvas, "Behind", {0, 0});
        GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
        auto* group = panel->AddComponent<CanvasGroup>();
        group->SetBlocksRaycasts(c.blocksRaycasts);
        group->SetInteractable(c.interactable);
        Button* front = MakeButton("Front", panel, "Front", {0, 0});
        int frontClicks = 0, backClicks = 0;
        auto frontListener = front->onClick.AddListener([&] { ++frontClicks; });
        auto backListener = back->onClick.AddListener([&] { ++backClicks; });

        EventSystem::Tap(SCREEN_CENTRE);
        EXPECT_EQ(frontClicks, c.frontClicks);
        EXPECT_EQ(backClicks, c.backClicks);
    }
}

TEST_F(EventSystemTest, HitsFollowSortingOrderThenHierarchyAndSkipInactiveOrUntargeted) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 5);
    Button* onHigh = MakeButton("OnHigh", high, "A", {0, 0});
    Button* onLowLast = MakeButton("OnLowLast", low, "B", {0, 0});
    std::vector<RaycastResult> hits;

    EventSystem::RaycastAll(SCREEN_CENTRE, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, onHigh->GetGameObject());

    onHigh->GetGameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::ObjectUnderPointer(SCREEN_CENTRE), onLowLast->GetGameObject());

    onLowLast->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(SCREEN_CENTRE));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({5, 5}));
}

TEST_F(EventSystemTest, ToggleGroupSwitchesTheOthersOffBeforeTheNewOneReportsOn) {
    GameObject* canvas = MakeCanvas("UI");
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    std::vector<Subscription> listeners;
    for (int i = 0; i < 3; ++i) {
        Toggle* t = testsupport::MakeToggle(std::string("T").append(std::to_string(i)), canvas,
                                            {static_cast<float>(i * 200), 0});
        t->SetGroup(group);
        listeners.push_back(t->onValueChanged.AddListener([&events, i](bool on) {
            events.push_back(std::string("T").append(std::to_string(i)).append(on ? " on" : " off"));
        }));
        toggles.push_back(t);
    }
    Step();  // the group makes sure one toggle is on
    EXPECT_EQ(events, (std::vector<std::string>{"T0 on"}));

    events.clear();
    EventSystem::Tap({960 + 200, 540});
    EXPECT_EQ(events, (std::vector<std::string>{"T0 off", "T1 on"}));

    // The last toggle on cannot be switched off: it reports on again and stays on.
    events.clear();
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(events, (std::vector<std::string>{"T1 on"}));

    group->SetAllowSwitchOff(true);
    events.clear();
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(events, (std::vector<std::string>{"T1 off"}));
}

TEST_F(EventSystemTest, SliderClampsAndRoundsWholeNumbersHalfToEven) {
    GameObject* canvas = MakeCanvas("UI");
    GameObject* sliderObject = MakeRect("Slider", canvas, {0, 0}, {200, 20});
    sliderObject->AddComponent<Image>();
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<float> reported;
    auto reportListener = slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    struct Case {
        bool whole;
        float set;
        float expected;
    };
    const Case cases[] = {{false, 12, 10}, {false, -3, 0},  {false, 2.25f, 2.25f},
                          {true, 2.5f, 2}, {true, 3.5f, 4}, {true, 7.4f, 7}};
    for (const Case& c : cases) {
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.expected) << c.set;
    }
    reported.clear();
    slider->SetValue(7.2f);  // rounds to the value it has: no event
    EXPECT_TRUE(reported.empty());
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.7f);

    // Pressing at three quarters of its width sets the value there.
    EventSystem::Tap({960 + 50, 540});
    EXPECT_EQ(slider->Value(), 8);  // 7.5 rounds to even
}

// Records the keys and touches each frame's Update sees.
class InputProbe : public Component {
public:
    std::vector<std::string> frames;

protected:
    void Update() override {
        std::string s;
        if (Input::AnyKeyDown()) s += "any ";
        if (Input::GetKeyDown(KeyCode::Escape)) s += "escape ";
        if (Input::TouchCount() > 0) s += Input::GetTouch(0).phase == TouchPhase::Began ? "began" : "touch";
        frames.push_back(s);
    }
};

TEST_F(EventSystemTest, SyntheticInputIsSeenForExactlyOneFrame) {
    auto* probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
    Step();
    Display::Back();
    Step(2);
    EventSystem::Tap(SCREEN_CENTRE);
    Step(3);
    EXPECT_EQ(probe->frames, (std::vector<std::string>{"", "any escape ", "", "any began", "touch", ""}));
}

}  // namespace
