// The store pages of the events, paid in each event's currency, and the server-opening pack store;
// their rows come with their own content.
#pragma once

#include "game/ui/UIPageBase.hpp"

namespace engine {
class Toggle;
}

namespace game {

class TA01StorePage : public UIPageBase {};
class TA02StorePage : public UIPageBase {};
class TA03StorePage : public UIPageBase {
public:
    // The tab toggle of the store; the mission pages' leads switch it on. Null until the page's
    // content gives it one.
    engine::Toggle* storeToggle() const { return m_StoreToggle; }

protected:
    engine::Toggle* m_StoreToggle = nullptr;
};
class TA04StorePage : public UIPageBase {
public:
    // The tab toggle of the store; the mission pages' leads switch it on. Null until the page's
    // content gives it one.
    engine::Toggle* storeToggle() const { return m_StoreToggle; }

protected:
    engine::Toggle* m_StoreToggle = nullptr;
};
class SOAPackageStorePage : public UIPageBase {};
class ActivityCenterStorePage : public UIPageBase {};

}  // namespace game
