// The rules of the automatic advance: state, speed, the target of the saved team, the monsters it meets.
#include <algorithm>
#include <cmath>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/battle_end/PropulsionData.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/shop/privilege/CheatEnginePanel.hpp"

namespace game {

engine::Event<> AutoPropulsionPanel::OnLevelChanged;

namespace {
// The event is static and outlives the panels that listen to it. The hook drops all listeners on a
// reset, so none from before it is called afterwards.
const engine::ResetHook s_AutoPropulsionRulesReset{"AutoPropulsionPanel",
                                [] { AutoPropulsionPanel::OnLevelChanged.RemoveAllListeners(); }};

constexpr int CAR_KING_PREROGATIVE = 5;  // 车王特权
constexpr int MAX_RARITY = 15;
constexpr float MAX_ATTR_RATE = 10000;

// The factor the timeline puts on the monsters' stats.
float TimelineFactor(int timelineLevel) { return 0.01F * 10 * static_cast<float>(timelineLevel) + 1; }

// Sums the saved team of the advance, not the slots shown in the team panel. Empty slots and ids
// without a matching character add nothing, so an empty team has power 0.
BigInteger TeamPower(const GameData& data) {
    BigInteger power = 0;
    for (const auto& uuid : DataBridge::GetBattleTeam(BattleFieldType::自动推进)) {
        if (!uuid) continue;
        auto found = std::find_if(data.characterDatas.begin(), data.characterDatas.end(),
                                  [&](const auto& member) { return member && member->uuid == *uuid; });
        if (found != data.characterDatas.end()) power += (*found)->CalculateCE();
    }
    return power;
}

// Sums the six spawn positions at the level, rarity and rate that GetActualMonsterSpawnConfig
// worked out. A position without a monster config is skipped.
BigInteger EnemyPower(const MonsterSpawnConfig& spawn, float timelineFactor) {
    BigInteger power = 0;
    for (int position = 0; position < 6; ++position) {
        auto monster = MonsterFactory::FindMonsterConfig(spawn[position]);
        if (!monster) continue;
        UnitAttribute attribute;
        UnitAttribute::CalculateAttributeGrowth(monster->baseAttribute, spawn.level, spawn.rarity, attribute);
        attribute.Growth(spawn.attrRate).Growth(timelineFactor);
        power += attribute.CalculateCE();
    }
    return power;
}
}  // namespace

// The clock is not asked: a run past its endTime still counts as running until a stop or a
// finishing boost clears it. StopPropulsion relies on this, as it would otherwise refuse to settle
// a finished run.
bool AutoPropulsionPanel::isAutoPropeling() {
    if (!GameData::current) return false;
    const PropulsionData& run = GameData::current->propulsionData;
    return run.startTime != DateTimeOffset{} && run.endTime != DateTimeOffset{} && run.speed > 0;
}

int AutoPropulsionPanel::currentEngineAddition() {
    return SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(SpaceTimeIncreaseNameType::超速引擎);
}

int AutoPropulsionPanel::currentCarAddition() {
    return CarRefitPage::GetAdditionValue(CarAddition::自动推进速度加成);
}

// The privilege adds 100 points on the BT server alone. Engine 20 and cars 30 give 50, or 150 with
// it.
int AutoPropulsionPanel::currentAddition() {
    int addition = currentEngineAddition() + currentCarAddition();
    if (GlobalDefine::isBTServer && CheatEnginePanel::CheckPrerogativeUnlocked(CAR_KING_PREROGATIVE)) addition += 100;
    return addition;
}

// An addition of 0 gives 0.5 levels a minute, 50 gives 0.75, and 150 gives 1.25, which is 48
// seconds a level.
float AutoPropulsionPanel::SpeedOf(int addition) { return 0.01F * static_cast<float>(100 + addition) * BASE_SPEED; }

float AutoPropulsionPanel::currentSpeed() { return SpeedOf(currentAddition()); }

// Walks the levels upward from 1-1 and ends at the first one the team does not beat, so a weaker
// level behind a strong one is not reached. The result of the last beaten level stands; (0, 0)
// remains if the first is already too strong. The walk can cover up to 2000 levels, which counts
// for callers that run it on each change.
std::pair<int, int> AutoPropulsionPanel::GetTargetChapterLevelInfo() {
    if (!GameData::current) return {0, 0};
    const GameData& data = *GameData::current;
    const BigInteger teamPower = TeamPower(data);
    const int timeline = data.currentTimelineLevel();
    // Before the first timeline level the walk is bounded by the player's top position, afterwards
    // by 100-20.
    const int upperChapter = timeline < 1 ? data.topChapter : 100;
    const int upperLevel = timeline < 1 ? data.topLevel : LEVELS_PER_CHAPTER;
    const float factor = TimelineFactor(timeline);
    std::pair<int, int> result{0, 0};
    for (int chapter = 1; chapter <= 100; ++chapter) {
        for (int level = 1; level <= LEVELS_PER_CHAPTER; ++level) {
            // The bound itself is excluded. With a bound of 3-5, level 2-9 passes by its chapter
            // and 3-4 by its level, while 3-5 fails both tests and ends the walk.
            if (!(chapter < upperChapter || level < upperLevel)) return result;
            const int floor = BattleExecuter::GetFloorRange(chapter, level).y;
            auto row = MonsterFactory::FindMonsterSpawnConfig(floor);
            if (!row) return result;
            const MonsterSpawnConfig spawn = GetActualMonsterSpawnConfig(*row, chapter, floor);
            // Equal power counts as beaten.
            if (EnemyPower(spawn, factor) > teamPower) return result;
            // The level 90 % of the way: whole tens of the index, nine levels each.
            const int t = AutoPropulsionPanel::LevelIndex(chapter, level) / 10 * 9;
            // Back from a zero-based index to chapter and level. Last beaten 3-5 has index 44, t
            // is 36, and the target is 2-17. Indices 0 to 9 give 1-1, so a team that beats
            // anything gets a real level and never (0, 0).
            result = {t / LEVELS_PER_CHAPTER + 1, t % LEVELS_PER_CHAPTER + 1};
        }
    }
    return result;
}

MonsterSpawnConfig AutoPropulsionPanel::GetActualMonsterSpawnConfig(const MonsterSpawnConfig& initConfig, int chapter,
                                                                    int floor) {
    float attrRate = initConfig.attrRate;
    int rarity = initConfig.rarity;
    int level = 0;
    // From chapter 12 on, formulas replace the rate and rarity of the row; earlier chapters keep
    // the row's values and only compute the level. Chapter 12 gets rate 0.62 * 1 + 8 = 8.62 and
    // rarity 7, chapter 100 gets 141.5 and 15.
    if (chapter >= 12) {
        const float c = static_cast<float>(chapter);
        attrRate = (c / 100 + 0.5F) * (c - 11) + 8;
        rarity = (chapter - 1) / 10 + 6;
        // One level per 50 floors: floor 2200 gives 194 and floor 2300 gives 196. The formula
        // reaches 1000 just before the limit, so the switch to the constant makes no jump.
        level = floor - 2200 < 40350 ? (floor - 2200) / 50 + 194 : 1000;
    } else {
        level = chapter + floor / 12 + 1;
    }
    const int timeline = GameData::current ? GameData::current->currentTimelineLevel() : 0;
    if (timeline > 0) attrRate *= TimelineFactor(timeline);
    MonsterSpawnConfig out = initConfig;
    // The caps come last, so the rate stays within its limit with the timeline factor included.
    out.attrRate = std::min(attrRate, MAX_ATTR_RATE);
    out.rarity = std::min(rarity, MAX_RARITY);
    out.level = level;
    return out;
}

std::optional<std::pair<int, int>> AutoPropulsionPanel::PositionAt(const PropulsionData& data,
                                                                   std::chrono::system_clock::time_point now) {
    // The caller must keep its old position when nothing is returned.
    if (now < data.startTime + std::chrono::seconds(1)) return std::nullopt;
    const double remainingMinutes = std::chrono::duration<double, std::ratio<60>>(data.endTime - now).count();
    // Rounded up, so the level in progress still counts as one to go. At speed 0.5 with 3 minutes
    // left, 1.5 becomes 2. For a time past the end the number can be negative, which carries the
    // level beyond the target.
    const int toGo = engine::SaturatingToInt(std::ceil(static_cast<double>(data.speed) * remainingMinutes));
    int chapter = data.targetChapter;
    int level = data.targetLevel - toGo;
    // Levels run from 1 to 20, so 0 and below borrow from earlier chapters. Target 3-1 with 2 to
    // go gives level -1; back is 21 / 20 = 1, and the position is 2-19. Level 0 becomes level 20
    // of the chapter before.
    if (level < 1) {
        const int back = (LEVELS_PER_CHAPTER - level) / LEVELS_PER_CHAPTER;
        chapter -= back;
        level += back * LEVELS_PER_CHAPTER;
    }
    // The opposite carry: level 21 becomes level 1 of the next chapter, while 20 stays.
    if (level > LEVELS_PER_CHAPTER) {
        const int ahead = (level - 1) / LEVELS_PER_CHAPTER;
        chapter += ahead;
        level -= ahead * LEVELS_PER_CHAPTER;
    }
    return std::pair{chapter, level};
}

}  // namespace game
