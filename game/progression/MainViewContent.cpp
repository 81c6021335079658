// The main view's content: so far the entries of the dated events, the info bar and the drop-downs.
#include "game/events/core/EventEntriesContent.hpp"
#include "game/progression/MainViewPanel.hpp"
#include "game/progression/MainViewWidgets.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void RegisterMainViewContent() {
    RegisterEventPanelContent();
    RegisterMainViewWidgetContent();
    RegisterPanelContent<MainViewPanel>([](engine::GameObject* root) { BuildEventEntries(root); },
                                        AttachMainViewWidgets);
}

}  // namespace game
