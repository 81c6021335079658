// The request and search pages of the friends window; their lists come with the pages' own feature.
#pragma once

#include "game/ui/UIPageBase.hpp"

namespace game {

class FriendRequestPage : public UIPageBase {};

class SearchFriendPage : public UIPageBase {};

}  // namespace game
