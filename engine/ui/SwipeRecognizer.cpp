/*
 * Turns drag events into a gesture that moves from Began through Changed to Ended or Failed, with
 * Report storing each state before listeners hear it.
 */
#include "engine/ui/SwipeRecognizer.hpp"

#include <cmath>

namespace engine {

SwipeRecognizer::Direction SwipeRecognizer::DirectionOf(Vector2 delta, float minimum) {
    const float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    if (ax < minimum && ay < minimum) return Direction::None;
    // A tie counts as horizontal: (60, 60) with a minimum of 50 is Right.
    if (ax >= ay) return delta.x > 0 ? Direction::Right : Direction::Left;
    return delta.y > 0 ? Direction::Up : Direction::Down;
}

void SwipeRecognizer::OnBeginDrag(PointerEventData&) {
    // Cleared before reporting, so listeners do not see the last swipe's direction.
    m_Direction = Direction::None;
    Report(State::Began);
}

void SwipeRecognizer::OnDrag(PointerEventData&) {
    if (m_State == State::Began || m_State == State::Changed) Report(State::Changed);
}

void SwipeRecognizer::OnEndDrag(PointerEventData& e) {
    // Ignores an end without a running gesture.
    if (m_State != State::Began && m_State != State::Changed) return;
    m_Direction = DirectionOf({e.position.x - e.pressPosition.x, e.position.y - e.pressPosition.y}, minimumDistance);
    Report(m_Direction == Direction::None ? State::Failed : State::Ended);
}

void SwipeRecognizer::Report(State state) {
    m_State = state;
    onStateUpdated.Invoke(*this);
}

}  // namespace engine
