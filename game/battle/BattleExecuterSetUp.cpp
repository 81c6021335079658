// Battle set-up: floor numbering, start waves, the actual strength of a wave, the storm boss's
// damage bookkeeping, the nearest-enemy rule and the stage label.
#include <algorithm>
#include <limits>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/InitWaveConfig.hpp"
#include "game/driving/CarRefitPage.hpp"
#include "game/modes/SpaceTimeStormPanel.hpp"
#include "game/progression/SpaceTimeIncrementManager.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr int MAX_EXTRA_INIT_WAVE = GameDefine::TOTAL_WAVE_PER_LEVEL - 1;
constexpr int MAX_MONSTER_LEVEL = 1000;
constexpr int MAX_MONSTER_RARITY = 15;
constexpr float MAX_ATTR_RATE = 10000;
constexpr SpaceTimeIncreaseNameType SPACE_TIME_CAR{11};
}  // namespace

FloorRange BattleExecuter::GetFloorRange(int chapter, int level) {
    const int last = GameDefine::TOTAL_WAVE_PER_CHAPTER * chapter + GameDefine::TOTAL_WAVE_PER_LEVEL * level -
                     GameDefine::TOTAL_WAVE_PER_CHAPTER;
    return {last - GameDefine::TOTAL_WAVE_PER_LEVEL + 1, last};
}

MonsterWaveType BattleExecuter::GetMonsterWaveType(int level, int wave) {
    if (wave != GameDefine::TOTAL_WAVE_PER_LEVEL) return MonsterWaveType::Normal;
    return level == GameDefine::TOTAL_LEVEL_PER_CHAPTER ? MonsterWaveType::Boss : MonsterWaveType::Elite;
}

void BattleExecuter::RefreshInitWave() {
    extraInitWave = static_cast<int>(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(SPACE_TIME_CAR)) +
                    static_cast<int>(CarRefitPage::GetAdditionValue(CarAddition::时空战车等级));
    // The stored progress decides the short level, not the executer's copy.
    if (GameData::current) {
        const int chapter = GameData::current->currentChapter;
        const int level = GameData::current->currentLevel;
        if (auto row = FirstRow(ConfigLoader::initWaveConfigs(), [chapter, level](const InitWaveConfig& c) {
                return c.chapter == chapter && c.level == level;
            }))
            extraInitWave += GameDefine::TOTAL_WAVE_PER_LEVEL - row->initWave;
    }
    extraInitWave = std::min(extraInitWave, MAX_EXTRA_INIT_WAVE);
    initWave.SetValue(extraInitWave + 1);
    currentWave.SetValue(extraInitWave + 1);
    currentFloor.SetValue(GetFloorRange(currentChapter.Value(), currentLevel.Value()).x + initWave.Value() - 1);
}

const MonsterSpawnConfig& BattleExecuter::GetActualMonsterSpawnConfig(const MonsterSpawnConfig& initConfig) {
    float attrRate = initConfig.attrRate;
    int level = initConfig.level;
    int rarity = initConfig.rarity;
    if (battleFieldType == BattleFieldType::时空风暴) {
        const int addition = SpaceTimeStormPanel::GetBossAttributeAddition();
        attrRate += 0.01f * static_cast<float>(addition);
        level += static_cast<int>(static_cast<float>(addition) * 0.02f);
        rarity += static_cast<int>(static_cast<float>(addition) * 0.002f);
    } else if (battleFieldType == BattleFieldType::主战场) {
        const int floor = currentFloor.Value();
        const int chapter = currentChapter.Value();
        level = chapter + floor / 12 + 1;
        if (chapter > 11) {
            attrRate = (static_cast<float>(chapter) / 100 + 0.5f) * static_cast<float>(chapter - 11) + 8;
            level = std::min((floor - 2200) / 50 + 194, MAX_MONSTER_LEVEL);
            rarity = (chapter - 1) / 10 + 6;
        }
        const int timeline = GameData::current ? GameData::current->currentTimelineLevel() : 0;
        if (timeline >= 1) attrRate *= 0.01f * 10 * static_cast<float>(timeline) + 1;
        attrRate = std::min(attrRate, MAX_ATTR_RATE);
    } else {
        return initConfig;
    }
    m_MonsterSpawnConfig.attrRate = attrRate;
    m_MonsterSpawnConfig.level = level;
    m_MonsterSpawnConfig.rarity = std::min(rarity, MAX_MONSTER_RARITY);
    return m_MonsterSpawnConfig;
}

void BattleExecuter::OnSTSBossInjured(const BattleUnit& sender, const DamageInfo& damageInfo) {
    const int slot = sender.index();
    if (slot < 0 || slot >= static_cast<int>(m_STSBossDamages.size())) return;
    m_STSBossDamages[static_cast<std::size_t>(slot)] += damageInfo.physicalDamage + damageInfo.energyDamage;
}

const std::vector<BattleUnit*>& BattleExecuter::GetEnemyTeam(UnitForce selfForce) const {
    return selfForce == UnitForce::Blue ? redTeam : blueTeam;
}

BattleUnit* BattleExecuter::FindNearestEnemy(const BattleUnit& self) const {
    BattleUnit* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (BattleUnit* enemy : GetEnemyTeam(self.unitForce())) {
        if (!enemy || enemy->isDead()) continue;
        if (nearest && nearest->rowType() == RowType::Front && enemy->rowType() == RowType::Back) break;
        const float distance = static_cast<float>(BattleUnit::Distance(self, *enemy));
        if (distance < best) {
            best = distance;
            nearest = enemy;
        }
    }
    return nearest;
}

std::string BattleExecuter::GetLevelString() const {
    switch (battleFieldType) {
        case BattleFieldType::主战场:
            return std::to_string(currentChapter.Value()) + "-" + std::to_string(currentLevel.Value());
        case BattleFieldType::极寒区域:
        case BattleFieldType::战斗特训:
        case BattleFieldType::技术特训:
        case BattleFieldType::策略特训: {
            std::string level = std::to_string(currentLevel.Value());
            if (level.size() < 3) level.insert(0, 3 - level.size(), '0');
            return StringExtensions::Translate(EnumName(battleFieldType)) + "-" + level;
        }
        default:
            return StringExtensions::Translate(EnumName(battleFieldType));
    }
}

}  // namespace game
