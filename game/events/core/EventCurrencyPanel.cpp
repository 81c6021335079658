/*
 * Keeps the currency label of an event panel current and offers its subclasses helpers for the tab
 * dots. The warehouse subscription lives from OnEnable to OnDisable, while the dots are refreshed
 * on each show.
 */
#include "game/events/core/EventCurrencyPanel.hpp"

#include <string>

#include "game/data/DataBridge.hpp"
#include "game/ui/RedDot.hpp"

namespace game {

void EventCurrencyPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    if (engine::GameObject* label = GetGameObject()->Find(POINT_COUNT_LABEL))
        m_PointCountLabel = label->GetComponent<engine::TextBase>();
}

void EventCurrencyPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    RefreshRedDot();
}

void EventCurrencyPanel::SetDot(const engine::Ref<RedDot>& dot, bool show) {
    if (RedDot* d = dot.Get()) d->SetIsShow(show);
}

void EventCurrencyPanel::OnEnable() {
    UIPanelBaseWithExtra::OnEnable();
    // Drops any earlier subscription first, so that repeated enabling leaves one listener.
    m_ItemDataChangedListener.Dispose();
    // Called at once and after every change of the warehouse.
    m_ItemDataChangedListener = DataBridge::itemDataNotifier.Subscribe([this](const auto&) {
        // The label is optional and is tested at each notification.
        if (m_PointCountLabel) m_PointCountLabel->SetText(std::to_string(DataBridge::GetWarehouseItemCountById(m_CurrencyId)));
    });
}

void EventCurrencyPanel::OnDisable() {
    m_ItemDataChangedListener.Dispose();
    UIPanelBaseWithExtra::OnDisable();
}

RedDot* EventCurrencyPanel::FindTabDot(const char* tab) const {
    // For a tab "Shop" the path is "Window/Pages/Tabs/Shop/RedDot".
    engine::GameObject* go = GetGameObject()->Find(std::string(TABS) + "/" + tab + "/RedDot");
    return go ? go->GetComponent<RedDot>() : nullptr;
}

}  // namespace game
