// The team of a player on the server-opening leaderboard.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class SOATeamPanel : public UISubPanelBase {};

}  // namespace game
