/*
 * Routes a pointer click to OnClick or OnError according to the selectable that Awake found on the
 * same object; the variants then act on a panel by name or on an enclosing one.
 */
#include "game/ui/OnClickBehaviour.hpp"

#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

void OnClickBehaviour::OnPointerClick(engine::PointerEventData&) {
    // Without a selectable the click counts as allowed.
    if (!m_Selectable || m_Selectable->IsInteractable()) OnClick();
    else OnError();
}

void ShowPanelOnClick::OnClick() {
    if (panelName.empty()) {
        HintMessagePanel::Info(StringExtensions::Translate("暂未开放"));
        return;
    }
    UIManager::ShowAsync(panelName, true).Forget();
}

void HidePanelOnClick::OnClick() {
    if (auto* panel = GetGameObject()->GetComponentInParent<UIPanelBase>()) panel->HideSelf();
}

void HideSubPanelOnClick::OnClick() {
    if (auto* sub = GetGameObject()->GetComponentInParent<UISubPanelBase>()) sub->Hide();
}

}  // namespace game
