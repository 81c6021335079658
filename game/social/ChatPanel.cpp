#include "game/social/ChatPanel.hpp"

#include "game/ui/UIManager.hpp"

namespace game {

void ChatPanel::RefreshUnlockStatus() {
    if (auto* panel = UIManager::FindPanel<ChatPanel>()) panel->Refresh();
}

}  // namespace game
