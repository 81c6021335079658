/*
 * Checks how an item drives the red dot attached to it and what a click does to the two. The item
 * keeps the value it was last given apart from what the dot shows, so the two differ after a click
 * has hidden the dot. Clicks are taps at the screen's centre, where the helper places its buttons.
 */
#include "engine/ui/EventSystem.hpp"
#include "game/ui/UIItem.hpp"
#include "tests/support/UiBuilder.hpp"
#include "tests/support/World.hpp"

namespace {

using engine::GameObject;
using game::RedDot;
using game::UIItem;

constexpr engine::Vector2 CENTRE{960, 540};

class UIItemTest : public testsupport::WorldTest {
protected:
    // A button at the screen's centre with an item and a red dot whose visual is `dotVisual`.
    UIItem* MakeItem(bool hideRedDotOnClick, bool withDot = true) {
        // Each call builds a fresh canvas and points button and dotVisual at the new objects;
        // those of the previous call stay in the scene until they are destroyed.
        GameObject* canvas = testsupport::MakeCanvas("UI");
        button = testsupport::MakeButton("Entry", canvas, "Entry", {0, 0});
        listeners.push_back(button->onClick.AddListener([this] { ++clicks; }));
        dotVisual = GameObject::CreateUI("Dot", button->GetGameObject());
        RedDot* dot = withDot ? dotVisual->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dotVisual}) : nullptr;
        return button->GetGameObject()->AddComponent<UIItem>(
            UIItem::Settings{.redDot = dot, .hideRedDotOnClick = hideRedDotOnClick});
    }

    engine::Button* button = nullptr;
    GameObject* dotVisual = nullptr;
    int clicks = 0;
    // Declared last, because members are destroyed in reverse order and the callbacks count into
    // clicks.
    std::vector<engine::Subscription> listeners;  // ended before the rest of the fixture
};

TEST_F(UIItemTest, ShowRedDotDrivesTheDotAndRemembersTheValue) {
    UIItem* item = MakeItem(false);
    EXPECT_EQ(item->GetSelectable(), button);
    EXPECT_FALSE(dotVisual->ActiveSelf());
    item->SetShowRedDot(true);
    EXPECT_TRUE(item->GetRedDot()->IsShow());
    EXPECT_TRUE(dotVisual->ActiveSelf());
    item->SetShowRedDot(false);
    EXPECT_FALSE(item->GetRedDot()->IsShow());
    EXPECT_FALSE(dotVisual->ActiveSelf());

    // Both buttons now lie at the centre and both count into clicks, so 1 means that a single
    // button took the tap.
    UIItem* bare = MakeItem(true, false);
    bare->SetShowRedDot(true);
    EXPECT_TRUE(bare->ShowRedDot());
    engine::EventSystem::Tap(CENTRE);  // no dot to hide: the click still reaches the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIItemTest, ClickHidesTheDotOnlyWhenAskedAndKeepsTheRememberedValue) {
    struct Case {
        bool hideOnClick;
        bool shown;
        bool shownAfterClick;
        int stateEvents;
    };
    const Case cases[] = {{true, true, false, 1}, {false, true, true, 0}, {true, false, false, 0}};
    for (const Case& c : cases) {
        UIItem* item = MakeItem(c.hideOnClick);
        item->SetShowRedDot(c.shown);
        int events = 0;
        // Added after the dot is set up, so the count covers the click and not the preparation.
        auto stateListener = item->GetRedDot()->OnStateChanged().AddListener([&](RedDot*, bool) { ++events; });
        clicks = 0;
        EXPECT_EQ(engine::EventSystem::Tap(CENTRE), button->GetGameObject());
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(item->GetRedDot()->IsShow(), c.shownAfterClick) << c.hideOnClick << c.shown;
        EXPECT_EQ(dotVisual->ActiveSelf(), c.shownAfterClick);
        EXPECT_EQ(item->ShowRedDot(), c.shown);
        EXPECT_EQ(events, c.stateEvents);
        // Destroys the whole canvas, so the old button cannot take the next round's tap at the
        // same point.
        engine::Object::Destroy(button->GetGameObject()->Parent());
        Step();
    }
}

}  // namespace
