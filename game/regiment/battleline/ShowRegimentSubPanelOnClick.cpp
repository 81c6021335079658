#include "game/regiment/battleline/ShowRegimentSubPanelOnClick.hpp"

#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

void ShowRegimentSubPanelOnClick::OnClick() {
    RegimentPanel* hub = UIManager::FindPanel<RegimentPanel>();
    // Shown through the sub-panel itself, so a window scaled out by its last hiding grows back.
    if (UISubPanelBase* sub = hub ? hub->FindSubPanel(panelName) : nullptr) sub->Show();
}

}  // namespace game
