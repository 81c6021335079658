// The process-wide state of the event boss pages.
#include "engine/core/ResetRegistry.hpp"
#include "game/events/TA01BossPage.hpp"
#include "game/events/TA02BossPage.hpp"
#include "game/events/TA04TravelPlatformPanel.hpp"

namespace game {

namespace {
constexpr int TA02_LEVEL_PER_WAVE = 8;
constexpr int TA02_BASE_LEVEL = 142;
// Lives for the whole process, so GenerateSpawnConfig can return a reference to it.
MonsterSpawnConfig s_TA02SpawnConfig;
const engine::ResetHook s_TA01Reset{"TA01BossPage", &TA01BossPage::Reset};
const engine::ResetHook s_TA02Reset{"TA02BossPage", &TA02BossPage::Reset};
const engine::ResetHook s_TA04Reset{"TA04TravelPlatformPanel", &TA04TravelPlatformPanel::Reset};
}  // namespace

// Drops the attribute context and empties every slot of the boss team.
void TA01BossPage::Reset() {
    attributeOverrideData.reset();
    bossTeam = {};
}

const MonsterSpawnConfig& TA02BossPage::GenerateSpawnConfig(int wave) {
    // Wave 1 gives 8 * 1 + 142 = 150 and wave 10 gives 222; the wave itself is not range-checked.
    s_TA02SpawnConfig.level = TA02_LEVEL_PER_WAVE * wave + TA02_BASE_LEVEL;
    s_TA02SpawnConfig.position1 = waveMonsterIds[0];
    s_TA02SpawnConfig.position2 = waveMonsterIds[1];
    s_TA02SpawnConfig.position3 = waveMonsterIds[2];
    s_TA02SpawnConfig.position4 = waveMonsterIds[3];
    s_TA02SpawnConfig.position5 = waveMonsterIds[4];
    s_TA02SpawnConfig.position6 = waveMonsterIds[5];
    // The next call or a Reset overwrites this same object, so a caller that needs two waves at
    // once must copy the first.
    return s_TA02SpawnConfig;
}

void TA02BossPage::Reset() {
    attributeOverrideData.reset();
    waveMonsterIds = {};
    // The shared config is cleared together with the ids it was filled from.
    s_TA02SpawnConfig = {};
}

void TA04TravelPlatformPanel::Reset() {
    attributeOverrideData.reset();
    currentLevelIndex = 0;
}

}  // namespace game
