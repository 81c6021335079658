// The main view's content: so far the entries of the dated events.
#include "game/equipment/WarehousePanel.hpp"
#include "game/events/core/EventEntriesContent.hpp"
#include "game/progression/MainViewPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void RegisterMainViewContent() {
    RegisterEventPanelContent();
    RegisterWarehousePanelContent();
    RegisterPanelContent<MainViewPanel>([](engine::GameObject* root) {
        BuildEventEntries(root);
        MakeButton("WarehouseButton", root, "仓库")->GetGameObject()->AddComponent<ShowPanelOnClick>()->panelName =
            PanelName<WarehousePanel>();
    });
}

}  // namespace game
