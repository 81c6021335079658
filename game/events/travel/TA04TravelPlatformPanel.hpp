// The travel platform of event TA04: the attribute context of its battles and today's level.
#pragma once

#include <memory>

#include "game/data/AttributeOverrideData.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

// A panel of its own; its content comes later, a refresh (UIPanelBase::Refresh) redraws it.
class TA04TravelPlatformPanel : public UIPanelBase {
public:
    static inline std::shared_ptr<AttributeOverrideData> attributeOverrideData;
    // The travel level open today, 0 to 6.
    static inline int currentLevelIndex = 0;
    static void Reset();
    // Today's level and rewards are not kept here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }

    // The view shown: the travel map or the friend support; the content follows it.
    enum class View { Map, Friend };
    View view() const { return m_View; }
    void ShowFriend() { m_View = View::Friend; }
    void ShowMap() { m_View = View::Map; }

private:
    View m_View = View::Map;
};

}  // namespace game
