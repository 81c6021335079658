// The joint-training panel: the player's arena record and the opponent chosen for a battle.
#pragma once

#include "engine/async/Task.hpp"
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
    // Reports a joint-training battle; keeps the record before it and applies the rewards on
    // success, shows the reply's error on failure.
    static engine::Task<void> FinishBattleAsync(bool isWin);
    // Fetches new opponents; an automatic refresh costs nothing.
    static void RefreshOpponents(bool autoRefresh);
};

}  // namespace game
