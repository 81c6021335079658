// The reward lists of the event boss pages, emptied with the other statics between tests.
#include "engine/core/ResetRegistry.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/bosses/TA02BossPage.hpp"

namespace game {

namespace {
void ResetBossRewards() {
    TA01BossPage::rewards.clear();
    TA02BossPage::rewards.clear();
    TA02BossPage::totalRewards.clear();
    TA02BossPage::battleRewards.clear();
}
const engine::ResetHook s_EventBossRewardsReset{"EventBossRewards", &ResetBossRewards};
}  // namespace

}  // namespace game
