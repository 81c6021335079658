#include "game/progression/MainViewPanel.hpp"

#include "game/ui/UIManager.hpp"

namespace game {

// The member-promotion dot is one of the main view's dots; until it has its own, all are recomputed.
void MainViewPanel::RefreshMemberPromotionRedDot() {
    if (auto* view = UIManager::FindPanel<MainViewPanel>()) view->RefreshRedDot();
}

void MainViewPanel::SwitchToPage(const std::string& attachedPanelName) {
    if (attachedPanelName.empty() || !UIManager::FindPanel<MainViewPanel>()) return;
    UIManager::ShowAsync(attachedPanelName).Forget();
}

}  // namespace game
