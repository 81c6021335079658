#include "game/events/core/SOAEntry.hpp"

#include "engine/text/Time.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/events/core/SOAPanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

bool SOAEntry::isLegacyServer() {
    return engine::text::DateTime::FromTimePoint(ServerConfig::current().openingTime) != duration().startTime;
}

bool SOAEntry::CheckPanelRedDot() const { return SOAPanel::CheckRedDot(); }

engine::Task<void> SOAEntry::OpenPanelAsync() { co_await UIManager::ShowAsync<SOAPanel>(true); }

void SOAEntry::AfterRefresh() {
    if (auto* panel = UIManager::FindPanel<SOAPanel>()) panel->RefreshRedDot();
}

}  // namespace game
