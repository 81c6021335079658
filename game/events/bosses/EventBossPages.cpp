// The process-wide state of the event boss pages.
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "game/data/GameData.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/bosses/TA02LeaderboardPanel.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"

namespace game {

namespace {
constexpr int TA02_LEVEL_PER_WAVE = 8;
constexpr int TA02_BASE_LEVEL = 142;
MonsterSpawnConfig s_TA02SpawnConfig;
const engine::ResetHook s_TA01Reset{"TA01BossPage", &TA01BossPage::Reset};
const engine::ResetHook s_TA02Reset{"TA02BossPage", &TA02BossPage::Reset};
}  // namespace

void TA01BossPage::Reset() {
    attributeOverrideData.reset();
    bossTeam = {};
}

const MonsterSpawnConfig& TA02BossPage::GenerateSpawnConfig(int wave) {
    s_TA02SpawnConfig.level = TA02_LEVEL_PER_WAVE * wave + TA02_BASE_LEVEL;
    s_TA02SpawnConfig.position1 = waveMonsterIds[0];
    s_TA02SpawnConfig.position2 = waveMonsterIds[1];
    s_TA02SpawnConfig.position3 = waveMonsterIds[2];
    s_TA02SpawnConfig.position4 = waveMonsterIds[3];
    s_TA02SpawnConfig.position5 = waveMonsterIds[4];
    s_TA02SpawnConfig.position6 = waveMonsterIds[5];
    return s_TA02SpawnConfig;
}

void TA02BossPage::SettleBonfireReward() {
    if (!GameData::current) return;
    TimedActivity02Data& data = GameData::current->TA02Data;
    data.lastFireRewardStage = data.fireRewardStage;
    data.fireRewardStage = currentBonfireStage;
    data.fireRewardCanReceive = true;
}

bool TA02BossPage::CheckRedDot() {
    if (!GameData::current) return false;
    const auto utc = engine::text::DateTime::FromTimePoint(engine::Clock::UtcNow());
    return (utc.Hour() >= 15 && GameData::current->TA02Data.fireRewardCanReceive) || TA02LeaderboardPanel::CheckRedDot();
}

bool TA02LeaderboardPanel::CheckRedDot() {
    if (!GameData::current) return false;
    const TimedActivity02Data& data = GameData::current->TA02Data;
    return TimedActivity02Entry::isEnded() && data.maxWave >= 1 && !data.rankingRewardReceived;
}

void TA02BossPage::Reset() {
    attributeOverrideData.reset();
    currentBonfireStage = 0;
    waveMonsterIds = {};
    s_TA02SpawnConfig = {};
}

}  // namespace game
