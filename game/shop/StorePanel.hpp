// The store panel: the store, the HR store and the arena store as tab pages.
#pragma once

#include "engine/core/Event.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class StorePanel : public UIPanelBaseWithExtra {
public:
    static constexpr int SNOW_FOX_BADGE_REFRESH_COST = 100;
    static constexpr int ARENA_SNOW_FOX_BADGE_REFRESH_COST = 400;
    static constexpr int STORE_TAB = 0;
    static constexpr int MRD_TAB = 1;
    static constexpr int ARENA_TAB = 2;

    // Until the store has been opened today (its daily automatic refresh).
    static bool CheckRedDot() { return GameData::current && !GameData::current->flags.dailyAutoRefreshStore; }

protected:
    void OnAwake() override;

private:
    engine::Subscription m_TabListener;
};

// The panel's tree under the panel root, with its three pages.
void RegisterStoreContent();

}  // namespace game
