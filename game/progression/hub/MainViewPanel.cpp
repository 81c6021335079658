#include "game/progression/hub/MainViewPanel.hpp"

#include "game/ui/UIManager.hpp"

namespace game {

// The member-promotion dot is one of the main view's dots; until it has its own, all are recomputed.
void MainViewPanel::RefreshMemberPromotionRedDot() {
    if (auto* view = UIManager::FindPanel<MainViewPanel>()) view->RefreshRedDot();
}

void MainViewPanel::SwitchToPage(MainViewPageType pageType) {
    MainViewPanel* view = UIManager::FindPanel<MainViewPanel>();
    if (!view) return;
    view->m_CurrentPage = pageType;
    if (pageType == MainViewPageType::Member) UIManager::ShowAsync("MemberPanel", false).Forget();
    else if (UIManager::IsPanelShow("MemberPanel")) UIManager::Hide("MemberPanel");
}

void MainViewPanel::ScrollToBuilding(const std::string& buildingName, bool useTween, float tweenDuration) {
    if (MainViewPanel* view = UIManager::FindPanel<MainViewPanel>()) view->m_FocusedBuilding = buildingName;
}

void MainViewPanel::SetMapScrollable(bool scrollable) {
    if (MainViewPanel* view = UIManager::FindPanel<MainViewPanel>()) view->m_MapScrollable = scrollable;
}

void MainViewPanel::SetMenuSwitchable(bool switchable) {
    MainViewPanel* view = UIManager::FindPanel<MainViewPanel>();
    if (!view) return;
    view->m_MenuSwitchable = switchable;
    if (engine::GameObject* blocker = view->GetGameObject()->Find("MenuBlocker")) blocker->SetActive(!switchable);
}

void MainViewPanel::SwitchToPage(const std::string& attachedPanelName) {
    if (attachedPanelName.empty() || !UIManager::FindPanel<MainViewPanel>()) return;
    UIManager::ShowAsync(attachedPanelName).Forget();
}

}  // namespace game
