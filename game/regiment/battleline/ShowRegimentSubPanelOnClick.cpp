#include "game/regiment/battleline/ShowRegimentSubPanelOnClick.hpp"

#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void ShowRegimentSubPanelOnClick::OnClick() {
    RegimentPanel* hub = UIManager::FindPanel<RegimentPanel>();
    engine::GameObject* sub = hub ? hub->GetGameObject()->Find("SubPanels/" + panelName) : nullptr;
    if (!sub) return;
    sub->SetActive(true);
    sub->SetAsLastSibling();
}

}  // namespace game
