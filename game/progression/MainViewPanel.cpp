#include "game/progression/MainViewPanel.hpp"

#include "game/ui/UIManager.hpp"

namespace game {

void MainViewPanel::SwitchToPage(const std::string& attachedPanelName) {
    if (attachedPanelName.empty() || !UIManager::FindPanel<MainViewPanel>()) return;
    UIManager::ShowAsync(attachedPanelName).Forget();
}

}  // namespace game
