// The store pages of the events, paid in each event's currency, and the server-opening pack store;
// their rows come with their own content.
#pragma once

#include "game/ui/UIPageBase.hpp"

namespace game {

class TA01StorePage : public UIPageBase {};
class TA02StorePage : public UIPageBase {};
class TA03StorePage : public UIPageBase {};
class TA04StorePage : public UIPageBase {};
class SOAPackageStorePage : public UIPageBase {};

}  // namespace game
