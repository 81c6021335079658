// The team of a player on the bonfire leaderboard.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class TA02TeamPanel : public UISubPanelBase {};

}  // namespace game
