/*
 * Passes the wanted red-dot state to the dot and, if so configured, hides a visible dot on click;
 * ShowRedDot can therefore still be true after a click has hidden it.
 */
#include "game/ui/UIItem.hpp"

namespace game {

UIItem::UIItem(Settings settings) : m_RedDot(settings.redDot), hideRedDotOnClick(settings.hideRedDotOnClick) {}

void UIItem::SetShowRedDot(bool show) {
    m_ShowRedDot = show;
    if (RedDot* dot = m_RedDot.Get()) dot->SetIsShow(show);
}

engine::Selectable* UIItem::GetSelectable() {
    if (!m_Selectable) m_Selectable = GetGameObject()->GetComponent<engine::Selectable>();
    return m_Selectable.Get();
}

void UIItem::OnPointerClick(engine::PointerEventData& e) {
    RedDot* dot = m_RedDot.Get();
    if (hideRedDotOnClick && dot && dot->IsShow()) dot->SetIsShow(false);
}

}  // namespace game
