// The sub-panels of the TA02 and server-opening panels whose content comes later: the teams of the
// leaderboards, the bonfire's batch add and the server-opening leaderboard.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class TA02TeamPanel : public UISubPanelBase {};
class TA02BossBatchAddPanel : public UISubPanelBase {};
class SOALeaderboardPanel : public UISubPanelBase {};
class SOATeamPanel : public UISubPanelBase {};

}  // namespace game
