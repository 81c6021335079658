// The sub-panels of the TA02 and server-opening panels: the teams of the leaderboards, the bonfire's
// batch add and the server-opening leaderboard.
#pragma once

#include "game/events/bosses/SOALeaderboardPanel.hpp"
#include "game/events/bosses/SOATeamPanel.hpp"
#include "game/events/bosses/TA02BossBatchAddPanel.hpp"
#include "game/events/bosses/TA02TeamPanel.hpp"
