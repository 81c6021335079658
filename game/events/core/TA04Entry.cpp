/*
 * Ties the entry to TA04Panel for its dot check and opening. After the fetch it listens to two
 * separate events, the mission page's and the mission items', then refreshes the dots once itself.
 */
#include "game/events/core/TA04Entry.hpp"

#include "game/events/core/TA04Panel.hpp"
#include "game/events/missions/TA04MissionItem.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

bool TA04Entry::CheckPanelRedDot() const { return TA04Panel::CheckRedDot(); }

engine::Task<void> TA04Entry::OpenPanelAsync() { co_await UIManager::ShowAsync<TA04Panel>(true); }

void TA04Entry::AfterFetch() {
    m_PageStatusChanged = TA04MissionPage::OnMissionStatusChanged.AddListener([](TA04MissionType) { RefreshRedDot(); });
    m_ItemStatusChanged = TA04MissionItem::OnMissionStatusChanged.AddListener([](TA04MissionType) { RefreshRedDot(); });
    RefreshEntryRedDots();
}

}  // namespace game
