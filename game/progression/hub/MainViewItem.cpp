/*
 * Forwards toggle changes with the item attached, so one MainViewPanel handler can serve all tabs
 * by their targetPageType.
 */
#include "game/progression/hub/MainViewItem.hpp"

namespace game {

engine::Toggle* MainViewItem::toggle() { return dynamic_cast<engine::Toggle*>(GetSelectable()); }

void MainViewItem::Awake() {
    LockableUIItem::Awake();
    if (engine::Toggle* t = toggle())
        m_ValueChanged = t->onValueChanged.AddListener([this](bool isOn) { onStateChanged.Invoke(this, isOn); });
}

}  // namespace game
