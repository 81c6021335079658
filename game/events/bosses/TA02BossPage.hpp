// The boss page of timed activity 02: the attribute context and the waves of its boss.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/data/AttributeOverrideData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class TA02BossPage : public UIPageBase {
public:
    static inline std::shared_ptr<AttributeOverrideData> attributeOverrideData;
    // The monster ids the page puts on the six red slots of every wave (0 = empty slot).
    static inline std::array<int, GameDefine::MAX_BATTLE_UNIT_COUNT> waveMonsterIds{};
    // The page's one shared spawn config, refilled for `wave`: level 8 x wave + 142.
    static const MonsterSpawnConfig& GenerateSpawnConfig(int wave);
    static void Reset();
    // The item rewards of a won wave, the running totals shown at the end, and the pieces a wave drops.
    static inline std::vector<Reward> rewards;
    static inline std::vector<Reward> totalRewards;
    static inline std::vector<BattleReward> battleRewards;
    // Waves 1 to 10 of the first three rewarded challenges grant the page's rewards.
    static bool IsRewardedWave(int wave, int challengeRewardCount) { return wave <= 10 && challengeRewardCount <= 3; }
    // The stage the bonfire burns at; the page computes it from the wood burnt.
    static inline int currentBonfireStage = 0;
    // The nightly settlement: the stage before is kept, the current one waits to be claimed.
    static void SettleBonfireReward();
    // A settled reward waits in the night hours (from 15:00 UTC), or the leaderboard reward waits.
    static bool CheckRedDot();
};

}  // namespace game
