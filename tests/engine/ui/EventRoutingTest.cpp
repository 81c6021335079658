/*
 * Sends taps, presses and moves through EventSystem to objects whose handlers destroy themselves
 * or their parent panel in the middle of the routing. A handler component removes its victim at
 * once from one chosen pointer event. The tests then check that no destroyed object is returned,
 * remembered as pressed or given further events.
 */
#include <string>

#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "tests/support/UiBuilder.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

class EventRoutingTest : public testsupport::WorldTest {};

constexpr Vector2 CENTRE{960, 540};

enum class When { Enter, Exit, Down, Up, Click };

// Destroys `victim` at once from inside one of the pointer handlers.
class Destroyer : public Component,
                  public IPointerEnterHandler,
                  public IPointerExitHandler,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
public:
    When when = When::Down;
    // Not owned. It may be the object this component sits on or a parent of it.
    GameObject* victim = nullptr;
    int calls = 0;
    void OnPointerEnter(PointerEventData&) override { Act(When::Enter); }
    void OnPointerExit(PointerEventData&) override { Act(When::Exit); }
    void OnPointerDown(PointerEventData&) override { Act(When::Down); }
    void OnPointerUp(PointerEventData&) override { Act(When::Up); }
    void OnPointerClick(PointerEventData&) override { Act(When::Click); }

private:
    void Act(When w) {
        ++calls;
        if (w == when && victim) {
            // The pointer is copied and cleared first, since destroying the victim usually
            // destroys this component too. No member may be touched after that call.
            GameObject* v = victim;
            victim = nullptr;
            Object::DestroyImmediate(v);
        }
    }
};

TEST_F(EventRoutingTest, HandlersThatDestroyTheirObjectOrPanelAtOnceEndTheRoutingSafely) {
    struct Case {
        const char* name;
        When when;
        bool destroyPanel;
    };
    const Case cases[] = {
        {"enter destroys itself", When::Enter, false}, {"enter destroys its panel", When::Enter, true},
        {"down destroys itself", When::Down, false},   {"down destroys its panel", When::Down, true},
        {"up destroys itself", When::Up, false},       {"click destroys its panel", When::Click, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameObject* canvas = MakeCanvas("UI");
        GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
        GameObject* button = MakeRect("Button", panel, {0, 0}, {200, 80});
        button->AddComponent<Image>();
        auto* d = button->AddComponent<Destroyer>();
        d->when = c.when;
        // The panel is the button's parent, so destroying it takes the button along.
        d->victim = c.destroyPanel ? panel : button;

        // The tap hit the button, but the button is gone by the end, so no object may be returned.
        EXPECT_EQ(EventSystem::Tap(CENTRE), nullptr);
        // When the button destroys only itself, the panel must survive.
        EXPECT_EQ(canvas->FindChild("Panel") != nullptr, !c.destroyPanel);
        EXPECT_EQ(EventSystem::PressedObject(), nullptr);
        // The next tap finds nothing left there.
        EXPECT_EQ(EventSystem::Tap(CENTRE), nullptr);
    }
}

TEST_F(EventRoutingTest, AnExitHandlerThatDestroysThePanelUnderTheFingerStopsTheEnter) {
    GameObject* canvas = MakeCanvas("UI");
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {800, 400});
    GameObject* left = MakeRect("Left", panel, {-200, 0}, {200, 80});
    left->AddComponent<Image>();
    auto* d = left->AddComponent<Destroyer>();
    d->when = When::Exit;
    d->victim = panel;
    GameObject* right = MakeRect("Right", panel, {200, 0}, {200, 80});
    right->AddComponent<Image>();

    EventSystem::PointerDown(CENTRE + Vector2{-200, 0});
    // Moving from left to right first sends the exit to `left`, whose handler destroys the panel
    // and with it `right`, the object that was due to be entered next.
    EventSystem::PointerMove(CENTRE + Vector2{200, 0});
    EXPECT_EQ(canvas->FindChild("Panel"), nullptr);
    // The release finds nothing under the pointer and must still clear the pressed state.
    EventSystem::PointerUp(CENTRE + Vector2{200, 0});
    EXPECT_FALSE(EventSystem::IsPointerDown());
}

}  // namespace
