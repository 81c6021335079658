/*
 * Ties the entry to TA03Panel, which answers the dot check and is what opens; after the fetch a
 * mission status listener keeps the dots current.
 */
#include "game/events/core/TA03Entry.hpp"

#include "game/events/core/TA03Panel.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

bool TA03Entry::CheckPanelRedDot() const { return TA03Panel::CheckRedDot(); }

engine::Task<void> TA03Entry::OpenPanelAsync() { co_await UIManager::ShowAsync<TA03Panel>(true); }

void TA03Entry::AfterFetch() {
    m_MissionStatusChanged = TA03MissionPage::OnMissionStatusChanged.AddListener([](TA03MissionType) { RefreshRedDot(); });
    RefreshEntryRedDots();
}

}  // namespace game
