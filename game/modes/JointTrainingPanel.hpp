// The joint-training panel: the player's arena record and the opponent chosen for a battle.
#pragma once

#include "game/modes/ArenaPlayerData.hpp"

namespace game {

class JointTrainingPanel {
public:
    // The player's record after and before the last battle.
    static inline ArenaPlayerData selfPlayerData;
    static inline ArenaPlayerData previousSelfPlayerData;
    // Index of the chosen opponent in GameData::jointTrainingData.opponents.
    static inline int opponentIndex = 0;
    static void Reset();
};

}  // namespace game
