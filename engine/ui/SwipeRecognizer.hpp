// A swipe gesture on its object: a drag that began here reports its state as it goes, and at its end
// the direction of the whole movement (the larger axis) when it was long enough to count.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

class SwipeRecognizer : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class State { Possible = 0, Began = 1, Changed = 2, Ended = 3, Failed = 4 };
    enum class Direction { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    // Raised at every state change and drag step.
    Event<SwipeRecognizer&> onStateUpdated;

    State state() const { return m_State; }
    // Set when the swipe ended; None while it runs and for a movement shorter than the minimum.
    Direction endDirection() const { return m_Direction; }
    float minimumDistance = 50;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // The direction of a movement by `delta`, or None below `minimum` on both axes.
    static Direction DirectionOf(Vector2 delta, float minimum);

private:
    void Report(State state);

    State m_State = State::Possible;
    Direction m_Direction = Direction::None;
};

}  // namespace engine
