// The main view's content: so far the entries of the dated events.
#include "game/events/core/EventEntriesContent.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void RegisterMainViewContent() {
    RegisterEventPanelContent();
    RegisterPanelContent<MainViewPanel>([](engine::GameObject* root) { BuildEventEntries(root); });
}

}  // namespace game
