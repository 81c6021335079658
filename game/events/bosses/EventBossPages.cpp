// The process-wide state of the event boss pages, restored between tests.
#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/bosses/TA02LeaderboardPanel.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"

namespace game {

namespace {
const engine::ResetHook s_TA01Reset{"TA01BossPage", &TA01BossPage::Reset};
const engine::ResetHook s_TA02Reset{"TA02BossPage", &TA02BossPage::Reset};
}  // namespace

// The dot needs an ended event, a best wave of at least 1 and a ranking reward not yet taken. A
// player with maxWave 0 reached no wave and gets no dot.
bool TA02LeaderboardPanel::CheckRedDot() {
    // Without game data there is no record to judge, so the dot stays off.
    if (!GameData::current) return false;
    const TimedActivity02Data& data = GameData::current->TA02Data;
    return TimedActivity02Entry::isEnded() && data.maxWave >= 1 && !data.rankingRewardReceived;
}

}  // namespace game
