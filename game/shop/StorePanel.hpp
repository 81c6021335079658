// The store panel; its pages come with the shop.
#pragma once

#include "game/data/GameData.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class StorePanel : public UIPanelBase {
public:
    // Until the store has been opened today (its daily automatic refresh).
    static bool CheckRedDot() { return GameData::current && !GameData::current->flags.dailyAutoRefreshStore; }
};

}  // namespace game
