/*
 * Looks up each entry's object by name on waking and gives it its unlock text, while the lock
 * state itself is set only by CheckUnlock, which Awake does not call.
 */
#include "game/progression/hub/FieldMap.hpp"

#include <string_view>

#include "game/events/core/TA04Entry.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"

namespace game {

void FieldMap::Awake() {
    for (Entry& entry : m_Entries) {
        if (engine::GameObject* child = GetGameObject()->FindChild(entry.name))
            entry.item = child->GetComponent<LockableUIItem>();
        if (entry.item) entry.item->SetLockedInfo(UnlockManager::GetUnlockDescription(entry.unlockType));
    }
    if (engine::GameObject* travel = GetGameObject()->FindChild(TRAVEL_PLATFORM)) {
        // Tested once: the event's period does not change while the map lives.
        travel->SetActive(TA04Entry::isInProgress());
        m_TravelPlatformItem = travel->GetComponent<UIItem>();
        if (m_TravelPlatformItem) m_TravelPlatformItem->SetShowRedDot(CheckRedDot());
    }
}

// The event is tested first, so the panel is not asked while TA04 is not running.
bool FieldMap::CheckRedDot() { return TA04Entry::isInProgress() && TA04TravelPlatformPanel::CheckRedDot(); }

void FieldMap::CheckUnlock() {
    for (Entry& entry : m_Entries)
        if (entry.item) entry.item->SetIsLocked(UnlockManager::CheckIsLocked(entry.unlockType));
}

LockableUIItem* FieldMap::FindEntry(const char* name) const {
    // Compares text, not pointers; the travel platform is not in the table, so its name gives
    // null.
    for (const Entry& entry : m_Entries)
        if (std::string_view(entry.name) == name) return entry.item.Get();
    return nullptr;
}

}  // namespace game
