// Reward drops of a battle. The rewards of a wave come from the backend with the battle's end; here
// the once-per-wave rule and the placing of pieces.
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/progression/BattleReward.hpp"

namespace game {

void BattleExecuter::DropWaveBattleRewards(bool /*commanderEnergyOnly*/) {
    if (!m_CanDropWaveBattleRewards) return;
    m_CanDropWaveBattleRewards = false;
}

void BattleExecuter::DropBattleReward(engine::Vector3 position, const BattleReward& /*reward*/) {
    engine::Transform* piece =
        EntityFactory::Spawn(BATTLE_REWARD_PREFAB_NAME, position, std::nullopt, m_RewardDropContainer.Get());
    if (piece) m_BattleRewardEntities.emplace_back(piece);
}

}  // namespace game
