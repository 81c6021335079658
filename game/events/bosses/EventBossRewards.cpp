// The reward lists of the event boss pages: one entry each, restored with the other statics.
#include "engine/core/ResetRegistry.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/bosses/TA02BossPage.hpp"

namespace game {

namespace {
void ResetBossRewards() {
    TA01BossPage::rewards = {ItemReward(TA01BossPage::HELP_POINT, 1)};
    TA02BossPage::rewards = {ItemReward(TA02BossPage::ICE_BLOCK_ID, 10)};
    TA02BossPage::totalRewards = {ItemReward(TA02BossPage::ICE_BLOCK_ID, 0)};
    TA02BossPage::battleRewards = {BattleReward{BattleRewardType::装备材料, 10, TA02BossPage::ICE_BLOCK_ID, 0}};
}
const engine::ResetHook s_EventBossRewardsReset{"EventBossRewards", &ResetBossRewards};
}  // namespace

}  // namespace game
