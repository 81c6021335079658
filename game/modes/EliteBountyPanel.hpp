// The elite bounty panel and the bounty being fought.
#pragma once

#include <memory>
#include <optional>

#include "engine/async/Task.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class EliteBountyPanel : public UIPanelBase {
public:
    // Fetches the elite bounty data into the game data.
    static engine::Task<void> FetchDataAsync();
    // Reports a won bounty battle ("battle" / "eliteBounty" / "finishBattle"): the rewards on
    // success; none after showing the reply's error.
    static engine::Task<std::optional<RewardResponse>> FinishBattle();
    static void Reset();

    // The attribute context of the bounty's enemies; null uses the player's own.
    static inline std::shared_ptr<AttributeOverrideData> attributeOverrideData;
    // The members of the tracked elite, fought in the first wave; null when nothing is tracked.
    static inline std::shared_ptr<CharacterTeam> trackedElites;
    // The tracked boss, fought from the second wave on; null when nothing is tracked.
    static inline std::shared_ptr<MonsterSpawnConfig> trackedBossSpawnConfig;
};

}  // namespace game
