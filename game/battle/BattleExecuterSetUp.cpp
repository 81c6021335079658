// Battle set-up: both sides of a wave, the chapter's map, floor numbering, start waves, the actual
// strength of a wave, the storm boss's damage bookkeeping, the nearest-enemy rule and the stage label.
#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/text/Format.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/ui/BattleMap.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/InitWaveConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/debug/DebugConsoleCommands.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/modes/edge_zone/ColdAreaConfig.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/modes/edge_zone/TrainingConfig.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// Leaves at least the level's last wave to fight, however large the start bonuses grow, because
// the start wave is this value plus one at most.
constexpr int MAX_EXTRA_INIT_WAVE = GameDefine::TOTAL_WAVE_PER_LEVEL - 1;
constexpr int MAX_MONSTER_LEVEL = 1000;
constexpr int MAX_MONSTER_RARITY = 15;
// Applied only to the main field's rate, after the timeline factor. The storm boss's rate has no
// such limit.
constexpr float MAX_ATTR_RATE = 10000;
constexpr SpaceTimeIncreaseNameType SPACE_TIME_CAR{11};
constexpr int SPECIAL_CONFIG_TYPES = 6;
constexpr int EDGE_ZONE_SPECIAL_STAGES = 5;
constexpr int MAIN_SPECIAL_FROM_CHAPTER = 5;
constexpr int TA01_BOSS_BASE_RARITY = 7;
constexpr float SUPPORT_GROWTH_PERCENT = 100;
constexpr int ANALYTICS_MEMBER_RARITY = 4;
}  // namespace

// The attribute context of a field's own team; null for the fields that use the player's own.
const AttributeOverrideData* BattleExecuter::FieldAttributeContext(BattleFieldType field) {
    // The pointers are borrowed from the panels that own the data, and a listed field whose panel
    // holds none also gives null. InitBlueTeam opens an override scope only for a non-null result.
    switch (field) {
        case BattleFieldType::联合训练:
            return JointTrainingPanel::selfPlayerData.attributeOverrideData.get();
        case BattleFieldType::精英悬赏:
            return EliteBountyPanel::attributeOverrideData.get();
        case BattleFieldType::仿生暴走:
            return TA01BossPage::attributeOverrideData.get();
        case BattleFieldType::仲夏之火:
            return TA02BossPage::attributeOverrideData.get();
        case BattleFieldType::异元入侵:
            return TA04TravelPlatformPanel::attributeOverrideData.get();
        default:
            return nullptr;
    }
}

namespace {
// A wave's stage table row; a missing one ends the set-up.
template <class Row>
std::shared_ptr<MonsterSpawnConfig> Required(std::shared_ptr<Row> row, const char* what) {
    // Turns a missing row into an exception that names the table. A row type derived from
    // MonsterSpawnConfig comes back as its base, so every stage table can feed the same field of
    // EnemySource.
    if (!row) throw std::runtime_error(std::string("BattleExecuter::InitBattle: no ") + what + " row");
    return row;
}
}  // namespace

// What a wave fights: a spawn config or a team of members (or neither), with an optional special
// config, under the attribute context of the enemy source (none keeps the current one).
struct BattleExecuter::EnemySource {
    // Wins over team when both are set: InitBattle looks at team only if this is null.
    std::shared_ptr<MonsterSpawnConfig> spawnConfig;
    std::optional<CharacterTeam> team;
    std::shared_ptr<MonsterSpecialConfig> specialConfig;
    // Borrowed, not owned. The enemy data it comes from has to outlive the scope InitBattle opens
    // with it.
    const AttributeOverrideData* attributeContext = nullptr;
};

// Picks the enemies from the current chapter, level and wave. It is more than a lookup: depending
// on the field it zeroes the storm damage totals, rewrites a battle-line config, changes boss
// rarities or draws random numbers, so call it once per wave. A field without a case returns an
// empty source, and the wave then has no enemies.
BattleExecuter::EnemySource BattleExecuter::FindEnemySource() {
    EnemySource source;
    const int chapter = currentChapter.Value();
    const int level = currentLevel.Value();
    const int wave = currentWave.Value();
    const auto edgeZoneSpecial = [level] {
        // Every fifth level gets a special config, and the six configs rotate. Level 5 takes index
        // 1, level 25 index 5, level 30 wraps to index 0, and level 7 gets none.
        return level % EDGE_ZONE_SPECIAL_STAGES == 0
                   ? ConfigLoader::GetMonsterSpecialConfig((level / EDGE_ZONE_SPECIAL_STAGES) % SPECIAL_CONFIG_TYPES)
                   : nullptr;
    };
    switch (battleFieldType) {
        case BattleFieldType::主战场:
            source.spawnConfig = Required(MonsterFactory::FindMonsterSpawnConfig(currentFloor.Value()), "spawn");
            // Chapter 6 is the first that can qualify and takes config 0, chapter 7 takes config
            // 1, and chapter 12 is back at 0.
            if (chapter > MAIN_SPECIAL_FROM_CHAPTER && level % GameDefine::TOTAL_WAVE_PER_LEVEL == 0)
                source.specialConfig = ConfigLoader::GetMonsterSpecialConfig(chapter % SPECIAL_CONFIG_TYPES);
            break;
        case BattleFieldType::极寒区域:
            source.spawnConfig = Required(ConfigLoader::GetColdAreaConfig(level, wave), "cold-area");
            source.specialConfig = edgeZoneSpecial();
            break;
        case BattleFieldType::雪狐行动: {
            // The event id and the index of the battle point together select the row, so a battle
            // point must be present before set-up starts.
            BattlePoint* point = DrivingGameManager::battlePointComponent.Get();
            if (!point) throw std::runtime_error("BattleExecuter::InitBattle: no battle point");
            source.spawnConfig = Required(
                ConfigLoader::GetSpecialEventMonsterSpawnConfig(DrivingGameManager::specialEventId, point->index),
                "special-event spawn");
            break;
        }
        case BattleFieldType::联合训练: {
            // The index is checked against the current opponent list before use, so a stale or
            // unset selection throws instead of reading outside the list.
            const int index = JointTrainingPanel::opponentIndex;
            if (!GameData::current || index < 0 ||
                index >= static_cast<int>(GameData::current->jointTrainingData.opponents.size()))
                throw std::runtime_error("BattleExecuter::InitBattle: no joint-training opponent");
            const ArenaPlayerData& opponent =
                GameData::current->jointTrainingData.opponents[static_cast<std::size_t>(index)];
            source.team = opponent.team;
            source.attributeContext = opponent.attributeOverrideData.get();
            break;
        }
        case BattleFieldType::战斗特训:
        case BattleFieldType::技术特训:
        case BattleFieldType::策略特训:
            source.spawnConfig = Required(ConfigLoader::GetTrainingConfig(level, wave), "training");
            source.specialConfig = edgeZoneSpecial();
            break;
        case BattleFieldType::时空风暴:
            // A missing boss config is not an error here, unlike the table rows above: the wave
            // just gets no enemies. The damage totals restart at zero with each set-up.
            source.spawnConfig = SpaceTimeStormPanel::bossInfo.spawnConfig;
            m_STSBossDamages.fill(0);
            break;
        case BattleFieldType::战线推进: {
            // Waves count from 1 and the configs from 0, so wave 1 reads entry 0. The entry is a
            // reference: the current monster id is written into all six positions of the shared
            // config, and the source then receives its own copy.
            auto& configs = RegimentBattlelinePanel::spawnConfigs();
            if (wave < 1 || wave > static_cast<int>(configs.size()))
                throw std::runtime_error("BattleExecuter::InitBattle: no battle-line wave");
            MonsterSpawnConfig& config = configs[static_cast<std::size_t>(wave - 1)];
            const int id = RegimentBattlelinePanel::currentMonsterId();
            config.position1 = config.position2 = config.position3 = id;
            config.position4 = config.position5 = config.position6 = id;
            source.spawnConfig = std::make_shared<MonsterSpawnConfig>(config);
            break;
        }
        case BattleFieldType::精英悬赏:
            source.attributeContext = EliteBountyPanel::attributeOverrideData.get();
            // The first wave is the tracked elite team, and later waves are the tracked boss.
            // Without tracked elites the first wave has no enemies.
            if (wave == 1) {
                if (auto elites = EliteBountyPanel::trackedElites()) source.team = *elites;
            } else {
                source.spawnConfig = EliteBountyPanel::trackedBossSpawnConfig();
            }
            break;
        case BattleFieldType::仿生暴走: {
            source.attributeContext = TA01BossPage::attributeOverrideData.get();
            const int difficulty = GameData::current ? static_cast<int>(GameData::current->TA01Data.bossDifficulty) : 0;
            // The rarity is written into the boss members themselves, not into copies. Difficulty
            // 0 gives rarity 7 and difficulty 3 gives 10. It is assigned rather than added, so
            // repeating the set-up does not raise it further.
            for (const auto& member : TA01BossPage::bossTeam)
                if (member) member->rarity = difficulty + TA01_BOSS_BASE_RARITY;
            source.team = TA01BossPage::bossTeam;
            break;
        }
        case BattleFieldType::仲夏之火:
            source.attributeContext = TA02BossPage::attributeOverrideData.get();
            // Draws from the simulation's own generator, so an additional call would shift the
            // random numbers that follow in the battle.
            source.spawnConfig = std::make_shared<MonsterSpawnConfig>(TA02BossPage::GenerateSpawnConfig(wave, m_Simulation->Random()));
            break;
        case BattleFieldType::异元入侵:
            source.attributeContext = TA04TravelPlatformPanel::attributeOverrideData.get();
            // No stored enemies becomes a team of empty slots, which spawns nobody.
            if (GameData::current) source.team = GameData::current->TA04Data.battleEnemies.value_or(CharacterTeam{});
            break;
        case BattleFieldType::测试场景:
            source.team = DebugConsoleCommands::enemies;
            break;
        default:
            break;
    }
    return source;
}

// Takes a pooled shell and returns its BattleUnit, throwing if the pool gives no shell or the
// shell lacks the component. The caller still has to call OnSpawned, start the unit's set-up and
// add it to the battle.
BattleUnit* BattleExecuter::SpawnBattleUnit(engine::Transform* position) {
    engine::Transform* shell = EntityFactory::Spawn(BATTLE_UNIT_PREFAB_NAME, position);
    BattleUnit* unit = shell ? shell->GetGameObject()->GetComponent<BattleUnit>() : nullptr;
    if (!unit) throw std::runtime_error("BattleExecuter::InitBattle: the entity pool has no battle unit");
    return unit;
}

// Works in three passes: collect the members and their team bonus, spawn a unit for each member
// and start its set-up, then finish the units once all set-ups are done. The attribute scope
// covers the first two passes and the wait, and ends before the last pass.
engine::Task<void> BattleExecuter::InitBlueTeam() {
    m_InitTasks.clear();
    // Ends the context also when a unit's set-up throws, so later panels compute in the player's own.
    std::optional<CharacterData::AttributeOverrideScope> context;
    if (const AttributeOverrideData* data = FieldAttributeContext(battleFieldType))
        context.emplace(data, battleFieldType);
    // The test field falls back to the saved team when no blue team was configured in the console.
    const bool debugTeam = battleFieldType == BattleFieldType::测试场景 && DebugConsoleCommands::isBlueTeamConfigured;
    for (int slot = 0; slot < GameDefine::MAX_BATTLE_UNIT_COUNT; ++slot)
        m_BlueTeamDatas[static_cast<std::size_t>(slot)] =
            debugTeam ? DebugConsoleCommands::allies[static_cast<std::size_t>(slot)]
                      : DataBridge::FindCharacterByTeamIndex(slot, battleFieldType);
    // The bonus depends on the whole team, so it is computed before the first unit spawns and
    // handed to each unit ahead of its set-up.
    TeamAdditionPanel::CalculateTeamAddition(m_BlueTeamDatas, m_BlueTeamAdditionDict);
    if (m_TeamAdditionDisplay) m_TeamAdditionDisplay->SetTeamAdditionDict(m_BlueTeamAdditionDict);
    for (int slot = 0; slot < GameDefine::MAX_BATTLE_UNIT_COUNT; ++slot) {
        const auto& member = m_BlueTeamDatas[static_cast<std::size_t>(slot)];
        // Empty slots are skipped without moving the others up, so a member keeps its slot number
        // and position.
        if (!member) continue;
        BattleUnit* unit = SpawnBattleUnit(m_BluePositions[static_cast<std::size_t>(slot)].Get());
        unit->OnSpawned();
        unit->teamAdditionDict = m_BlueTeamAdditionDict;
        // Only started here. The set-ups are awaited together below, so one slow member does not
        // hold back the start of the next.
        m_InitTasks.push_back(unit->InitCharacterAsync(this, member, slot, UnitForce::Blue));
        AddUnit(unit);
    }
    // Not awaited: the battle does not wait for the online check.
    ApplicationManager::CheckOnlineStatusAsync().Forget();
    auto initialised = engine::WhenAll(m_InitTasks);
    co_await initialised;
    context.reset();
    const std::size_t supports =
        GameData::current ? GameData::current->TA04Data.receivedSupportIds.size() : std::size_t{0};
    for (BattleUnit* unit : blueTeam) {
        if (battleFieldType == BattleFieldType::异元入侵) {
            // Each received support adds 100 percent: none gives a factor of 1, one gives 2 and
            // three give 4. This has to follow the awaited set-up, which is what prepares the
            // attributes.
            unit->attribute().Growth(1 + 0.01f * SUPPORT_GROWTH_PERCENT * static_cast<float>(supports));
            // The grown hit points are the unit's: its maximum and its health, not only its attribute.
            unit->FillHpToAttribute();
        }
        // The runner is restarted last, when all blue units are set up and the support growth is
        // in place.
        if (BattleBehaviourRunner* runner = unit->behaviourRunner()) {
            runner->UnInit();
            runner->Init(unit);
        }
        // Looks at the rarity in the member's config row, not at the rarity the member has
        // reached. The field's number is part of the event name, so the main field reports
        // Battle_Member_0.
        const auto& config = unit->characterData ? unit->characterData->config() : nullptr;
        if (config && config->rarity == ANALYTICS_MEMBER_RARITY)
            AnalyticsAgent::OnEvent(engine::text::Format("Battle_Member_{0}", static_cast<int>(battleFieldType)),
                                    config->name);
    }
}

// The damage listeners go first, while the units they belong to are still spawned. Each unit
// leaves the shared list before it returns to the pool, so m_AllUnits never keeps a despawned
// enemy. The blue team is untouched.
void BattleExecuter::RemoveRedTeam() {
    ClearSTSBossInjuredListeners();
    for (BattleUnit* unit : redTeam) {
        if (!unit) continue;
        std::erase(m_AllUnits, unit);
        EntityFactory::Despawn(unit->GetTransform());
    }
    redTeam.clear();
}

// Prepares one wave and runs again for the next. The blue team is built only when it is empty and
// otherwise carries over, while the red team is always removed and spawned anew. The order
// matters: blue units, enemy source, attribute scope, red units, behaviour runners, then the
// sorted unit list the avatars are refreshed from.
engine::Task<void> BattleExecuter::InitBattle() {
    roundCount.SetValue(1);
    if (blueTeam.empty()) {
        auto blue = InitBlueTeam();
        co_await blue;
    } else if (battleFieldType == BattleFieldType::主战场) {
        // A surviving team on the main field recalculates its attributes between waves. On other
        // fields it continues as it is.
        for (BattleUnit* unit : blueTeam) unit->RefreshCharacterAttribute();
    }
    RemoveRedTeam();

    EnemySource source = FindEnemySource();
    std::optional<CharacterData::AttributeOverrideScope> context;
    // Opened only after the blue team is ready, and kept across the wait below, so that the
    // enemies' set-up computes under their own attributes.
    if (source.attributeContext) context.emplace(source.attributeContext, battleFieldType);
    if (m_BattleUI)
        m_BattleUI->SetSpecialAttribute(source.spawnConfig.get(), source.specialConfig.get(), currentChapter.Value());
    m_InitTasks.clear();

    std::shared_ptr<MonsterSpawnConfig> actual;
    if (source.spawnConfig) {
        for (int index = 0; index < GameDefine::MAX_BATTLE_UNIT_COUNT; ++index) {
            // An id of 0 marks an empty position. Its entry is set to null, which also wipes the
            // monster left there by the previous wave.
            const int id = (*source.spawnConfig)[index];
            m_MonsterConfigs[static_cast<std::size_t>(index)] =
                id != 0 ? MonsterFactory::FindMonsterConfig(id) : nullptr;
        }
        // The result may refer to m_MonsterSpawnConfig, which the next call overwrites, so the
        // units get a copy of their own. Positions are still read from the source config, because
        // the adjusted one has only its rate, level and rarity filled in.
        actual = std::make_shared<MonsterSpawnConfig>(GetActualMonsterSpawnConfig(*source.spawnConfig));
        TeamAdditionPanel::CalculateTeamAddition(m_MonsterConfigs, m_RedTeamAdditionDict, actual->rarity);
    } else if (source.team) {
        TeamAdditionPanel::CalculateTeamAddition(*source.team, m_RedTeamAdditionDict);
    }

    // True on the last floor of the level, the same for all monsters of the wave.
    const bool isLevelBossFloor = currentFloor.Value() == GetFloorRange(currentChapter.Value(), currentLevel.Value()).y;
    for (int slot = 0; slot < GameDefine::MAX_BATTLE_UNIT_COUNT; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        // m_MonsterConfigs can still hold an earlier wave's monsters when this wave is a team, so
        // it is read only if a spawn config was found.
        const std::shared_ptr<MonsterConfig> monster = source.spawnConfig ? m_MonsterConfigs[index] : nullptr;
        const std::shared_ptr<CharacterData> member = source.team ? (*source.team)[index] : nullptr;
        if (!monster && !member) continue;
        BattleUnit* unit = SpawnBattleUnit(m_RedPositions[index].Get());
        unit->teamAdditionDict = m_RedTeamAdditionDict;
        unit->OnSpawned();
        if (monster)
            m_InitTasks.push_back(unit->InitMonsterAsync(this, monster, actual, source.specialConfig, slot,
                                                         UnitForce::Red, isLevelBossFloor));
        else m_InitTasks.push_back(unit->InitCharacterAsync(this, member, slot, UnitForce::Red));
        AddUnit(unit);
    }
    auto initialised = engine::WhenAll(m_InitTasks);
    co_await initialised;

    // Subscribed after the set-up is complete. The subscriptions are kept so that RemoveRedTeam
    // can drop them before the units are despawned.
    if (battleFieldType == BattleFieldType::时空风暴)
        for (BattleUnit* unit : redTeam)
            m_STSBossInjuredSubscriptions.push_back(unit->onInjured.AddListener(
                [this](BattleUnit* sender, DamageInfo& damageInfo) { OnSTSBossInjured(*sender, damageInfo); }));
    if (m_EnemyAdditionDisplay) m_EnemyAdditionDisplay->SetTeamAdditionDict(m_RedTeamAdditionDict);
    context.reset();

    // Restarted after the enemy scope has ended, so the runners do not start under the enemies'
    // attribute override.
    for (BattleUnit* unit : redTeam)
        if (BattleBehaviourRunner* runner = unit->behaviourRunner()) {
            runner->UnInit();
            runner->Init(unit);
        }
    // Covers both sides, and comes only after every enemy is fully set up.
    for (BattleUnit* unit : m_AllUnits) unit->isActionable = true;
    auto frame = engine::NextFrameAsync();
    co_await frame;
    // Units that compare equal keep their relative order, which makes the result repeatable. The
    // avatars are refreshed afterwards because they should see the sorted list.
    std::stable_sort(m_AllUnits.begin(), m_AllUnits.end(),
                     [](const BattleUnit* a, const BattleUnit* b) { return a->CompareTo(*b) < 0; });
    if (m_BattleUI) m_BattleUI->RefreshUnitAvatars();
}

void BattleExecuter::LoadBattleMap(int chapter) {
    if (m_BattleMapPrefabs.empty() || !m_MapRoot) return;
    const int count = static_cast<int>(m_BattleMapPrefabs.size());
    // Chapters count from 1 and wrap around the prefabs. With 4 maps, chapter 5 uses index 0
    // again, and chapter 0 gives index 3 instead of a negative one.
    const auto& prefab = m_BattleMapPrefabs[static_cast<std::size_t>(((chapter - 1) % count + count) % count)];
    if (!prefab) return;
    // Chapters sharing a map keep the loaded one. The comparison works because each map is renamed
    // to its prefab's address below.
    if (m_CurrentBattleMap && m_CurrentBattleMap->GetGameObject()->Name() == prefab->Address()) return;
    // A map made from a template drops its reference with it; the asset's own map is only destroyed.
    if (m_CurrentBattleMap && !engine::Content::ReleaseInstance(m_CurrentBattleMap->GetGameObject()))
        engine::Object::Destroy(m_CurrentBattleMap->GetGameObject());
    engine::GameObject* map = engine::Content::Instantiate(prefab, m_MapRoot->GetGameObject());
    // The old map is already gone at this point, so the reference is cleared, and the next call
    // tries to load again.
    if (!map) {
        m_CurrentBattleMap = nullptr;
        return;
    }
    map->SetName(prefab->Address());
    map->SetAsFirstSibling();
    m_CurrentBattleMap = map->GetComponent<BattleMap>();
}

// Floors run on through all levels and chapters, and both ends are inclusive. With W waves per
// level and C per chapter, chapter 1 level 1 covers 1 to W, level 2 covers W + 1 to 2W, and
// chapter 2 level 1 starts at C + 1.
FloorRange BattleExecuter::GetFloorRange(int chapter, int level) {
    const int last = GameDefine::TOTAL_WAVE_PER_CHAPTER * chapter + GameDefine::TOTAL_WAVE_PER_LEVEL * level -
                     GameDefine::TOTAL_WAVE_PER_CHAPTER;
    return {last - GameDefine::TOTAL_WAVE_PER_LEVEL + 1, last};
}

MonsterWaveType BattleExecuter::GetMonsterWaveType(int level, int wave) {
    // Only the last wave of a level is special: a boss in the chapter's last level, an elite in
    // the others.
    if (wave != GameDefine::TOTAL_WAVE_PER_LEVEL) return MonsterWaveType::Normal;
    return level == GameDefine::TOTAL_LEVEL_PER_CHAPTER ? MonsterWaveType::Boss : MonsterWaveType::Elite;
}

// Adds up the bonuses that skip waves, limits them, and publishes the start wave, current wave and
// floor. Chapter and level must already be set, since the floor is derived from them.
void BattleExecuter::RefreshInitWave() {
    extraInitWave = static_cast<int>(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(SPACE_TIME_CAR)) +
                    CarRefitPage::GetAdditionValue(CarAddition::时空战车等级);
    // The stored progress decides the short level, not the executer's copy.
    if (GameData::current) {
        const int chapter = GameData::current->currentChapter;
        const int level = GameData::current->currentLevel;
        // A level with a row is shortened from the front: the row holds how many waves remain. A
        // row two below the full count skips two more waves, and a level without a row skips none.
        if (auto row = FirstRow(ConfigLoader::initWaveConfigs(), [chapter, level](const InitWaveConfig& c) {
                return c.chapter == chapter && c.level == level;
            }))
            extraInitWave += GameDefine::TOTAL_WAVE_PER_LEVEL - row->initWave;
    }
    extraInitWave = std::min(extraInitWave, MAX_EXTRA_INIT_WAVE);
    initWave.SetValue(extraInitWave + 1);
    currentWave.SetValue(extraInitWave + 1);
    // Reads initWave, so it must come after the line that sets it. Two skipped waves in chapter 1
    // level 1 give start wave 3 and floor 1 + 3 - 1 = 3.
    currentFloor.SetValue(GetFloorRange(currentChapter.Value(), currentLevel.Value()).x + initWave.Value() - 1);
}

// Returns either the argument itself or the shared m_MonsterSpawnConfig, so the reference holds
// only until the next call or the end of the argument. In the shared config only rate, level and
// rarity are written.
const MonsterSpawnConfig& BattleExecuter::GetActualMonsterSpawnConfig(const MonsterSpawnConfig& initConfig) {
    float attrRate = initConfig.attrRate;
    int level = initConfig.level;
    int rarity = initConfig.rarity;
    if (battleFieldType == BattleFieldType::时空风暴) {
        const int addition = SpaceTimeStormPanel::GetBossAttributeAddition();
        // An addition of 740 raises the rate by 7.4, the level by 14 and the rarity by 1, as the
        // casts cut off the fractions of 14.8 and 1.48.
        attrRate += 0.01f * static_cast<float>(addition);
        level += static_cast<int>(static_cast<float>(addition) * 0.02f);
        rarity += static_cast<int>(static_cast<float>(addition) * 0.002f);
    } else if (battleFieldType == BattleFieldType::主战场) {
        const int floor = currentFloor.Value();
        const int chapter = currentChapter.Value();
        // The row's level is always replaced on the main field: chapter 2 at floor 30 gives 2 + 2
        // + 1 = 5. Rate and rarity stay the row's own up to chapter 11.
        level = chapter + floor / 12 + 1;
        if (chapter > 11) {
            // From chapter 12 on, formulas replace the row entirely. Chapter 12 at floor 2300
            // gives a rate of 0.62 * 1 + 8 = 8.62, level 100 / 50 + 194 = 196 and rarity 11 / 10 +
            // 6 = 7.
            attrRate = (static_cast<float>(chapter) / 100 + 0.5f) * static_cast<float>(chapter - 11) + 8;
            level = std::min((floor - 2200) / 50 + 194, MAX_MONSTER_LEVEL);
            rarity = (chapter - 1) / 10 + 6;
        }
        const int timeline = GameData::current ? GameData::current->currentTimelineLevel() : 0;
        // Each timeline level adds a tenth: level 3 multiplies the rate by 1.3. The cap comes
        // after it, so the timeline cannot push the rate beyond the limit.
        if (timeline >= 1) attrRate *= 0.01f * 10 * static_cast<float>(timeline) + 1;
        attrRate = std::min(attrRate, MAX_ATTR_RATE);
    } else {
        // Other fields use their row unchanged, without the rarity cap below.
        return initConfig;
    }
    m_MonsterSpawnConfig.attrRate = attrRate;
    m_MonsterSpawnConfig.level = level;
    m_MonsterSpawnConfig.rarity = std::min(rarity, MAX_MONSTER_RARITY);
    return m_MonsterSpawnConfig;
}

void BattleExecuter::OnSTSBossInjured(const BattleUnit& sender, const DamageInfo& damageInfo) {
    // Damage is totalled per slot, physical and energy together. A unit whose index lies outside
    // the array is ignored.
    const int slot = sender.index();
    if (slot < 0 || slot >= static_cast<int>(m_STSBossDamages.size())) return;
    m_STSBossDamages[static_cast<std::size_t>(slot)] += damageInfo.physicalDamage + damageInfo.energyDamage;
}

const std::vector<BattleUnit*>& BattleExecuter::GetEnemyTeam(UnitForce selfForce) const {
    return selfForce == UnitForce::Blue ? redTeam : blueTeam;
}

// Returns the closest living enemy, preferring the front row, or null when none is alive. On equal
// distance the earlier one in the team list stays, because only a smaller distance replaces it.
BattleUnit* BattleExecuter::FindNearestEnemy(const BattleUnit& self) const {
    BattleUnit* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (BattleUnit* enemy : GetEnemyTeam(self.unitForce())) {
        if (!enemy || enemy->isDead()) continue;
        // Ends the search at the first living back-row enemy once a front-row one is chosen, even
        // if the back one is nearer. This relies on the team list holding the front row first.
        // Dead units were skipped above, so a fallen front row no longer shields the back.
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
            // Pads to three digits: 7 becomes 007, while 1234 stays as it is.
            if (level.size() < 3) level.insert(0, 3 - level.size(), '0');
            return StringExtensions::Translate(EnumName(battleFieldType)) + "-" + level;
        }
        default:
            return StringExtensions::Translate(EnumName(battleFieldType));
    }
}

}  // namespace game
