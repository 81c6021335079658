// The server-opening leaderboard of a server mission type.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class SOALeaderboardPanel : public UISubPanelBase {};

}  // namespace game
