/*
 * Finds the item's button on first use and keeps it in m_Button; an item without one still runs
 * OnAwake but gets no taps.
 */
#include "game/roster/CareerItemBase.hpp"

#include "engine/ui/Selectable.hpp"

namespace game {

engine::Button* CareerItemBase::button() {
    if (!m_Button) m_Button = GetGameObject()->GetComponent<engine::Button>();
    return m_Button.Get();
}

void CareerItemBase::Awake() {
    if (engine::Button* b = button()) m_ClickListener = b->onClick.AddListener([this] { OnClick(); });
    OnAwake();
}

}  // namespace game
