/*
 * Turns research levels into bonuses and crystal prices. Both split a level into a rank and a step
 * through RankAndStep, then read the config rows. Bonuses follow the override levels while these
 * are installed, whereas prices always start from the player's own level or the one given. The
 * override and researchValues are static state shared by all callers, so whoever calls
 * BeginOverride has to call EndOverride, or later bonuses keep using it.
 */
#include "game/progression/SpaceTimeIncrementManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Rounding.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/SpaceTimeIncreaseConfig.hpp"

namespace game {

std::optional<std::map<SpaceTimeIncreaseNameType, int>> SpaceTimeIncrementManager::s_OverrideSpaceTimeIncreaseLevelDict;
std::optional<float> SpaceTimeIncrementManager::overrideBuffRate;
std::map<SpaceTimeIncreaseNameType, std::vector<float>> SpaceTimeIncrementManager::researchValues;

namespace {
void ResetAll() {
    SpaceTimeIncrementManager::EndOverride();
    SpaceTimeIncrementManager::researchValues.clear();
}
// Defined after the statics it clears: within one file these are initialised in order of
// definition.
const engine::ResetHook s_Reset{"SpaceTimeIncrementManager", &ResetAll};

constexpr int STEPS_PER_RANK = 10;
// No enumerator has this value; the enum's fixed int base makes it valid all the same.
constexpr SpaceTimeIncreaseNameType SPACE_TIME_CAR{11};

// Rank (from 0) and step (1 to 10) of a level of at least 1, the rank capped by the gains table.
std::pair<std::size_t, int> RankAndStep(int level, std::size_t ranks) {
    // Steps run from 1 to 10, so a full ten belongs to the rank it completes: level 10 is rank 0
    // step 10, level 11 is rank 1 step 1, level 25 is rank 2 step 5.
    int rank = level / STEPS_PER_RANK;
    int step = level % STEPS_PER_RANK;
    if (rank > 0 && step == 0) {
        --rank;
        step = STEPS_PER_RANK;
    }
    if (ranks == 0) return {0, step};
    // Past the table the result stays at the last step of the last rank: with 3 ranks, level 35
    // counts as level 30.
    if (static_cast<std::size_t>(rank) >= ranks) return {ranks - 1, STEPS_PER_RANK};
    return {static_cast<std::size_t>(rank), step};
}

// Reads the player's data alone, never the override; a missing entry means level 0.
int OwnLevel(SpaceTimeIncreaseNameType type) {
    if (!GameData::current) return 0;
    auto found = GameData::current->spaceTimeIncreaseLevelDict.find(type);
    return found == GameData::current->spaceTimeIncreaseLevelDict.end() ? 0 : found->second;
}
}  // namespace

// An installed but empty map still counts as an override and puts every research at level 0. The
// pointer leads into the override or the current game data, so don't keep it past a change of
// either.
const std::map<SpaceTimeIncreaseNameType, int>* SpaceTimeIncrementManager::GetCurrentLevelDict() {
    if (s_OverrideSpaceTimeIncreaseLevelDict) return &*s_OverrideSpaceTimeIncreaseLevelDict;
    return GameData::current ? &GameData::current->spaceTimeIncreaseLevelDict : nullptr;
}

float SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(SpaceTimeIncreaseNameType type,
                                                          std::optional<int> targetLevel) {
    int level = 0;
    if (targetLevel) {
        level = *targetLevel;
    } else if (const auto* levels = GetCurrentLevelDict()) {
        auto found = levels->find(type);
        if (found != levels->end()) level = found->second;
    }
    if (level <= 0) return 0;
    // Values held here win over the table, and the buff rate is not applied to them. Level 1 is
    // the first entry; levels beyond the list take the last.
    auto values = researchValues.find(type);
    if (values != researchValues.end()) {
        const auto& byLevel = values->second;
        if (byLevel.empty()) return 0;
        return byLevel[std::min<std::size_t>(static_cast<std::size_t>(level), byLevel.size()) - 1];
    }
    auto row = FindSpaceTimeIncreaseConfig(type);
    if (!row || row->upgradeIncrementGains.empty()) return 0;
    const auto& gains = row->upgradeIncrementGains;
    const auto [rank, step] = RankAndStep(level, gains.size());
    // With gains 2, 3 and 5, level 25 gives 5 × 5 for the current rank plus 10 × 2 and 10 × 3 for
    // those passed, 75 in all. A buff rate of 1.5 makes that 112.5, rounded to 112.
    std::int64_t bonus = static_cast<std::int64_t>(step) * gains[rank];
    for (std::size_t r = 0; r < rank; ++r) bonus += static_cast<std::int64_t>(STEPS_PER_RANK) * gains[r];
    float value = static_cast<float>(bonus);
    if (overrideBuffRate) value = engine::RoundHalfEven(value * *overrideBuffRate);
    return value;
}

int SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(SpaceTimeIncreaseNameType type, std::optional<int> targetLevel) {
    const int level = targetLevel ? *targetLevel : OwnLevel(type);
    auto row = FindSpaceTimeIncreaseConfig(type);
    // Level 0 is accepted here, unlike in the bonus, because the first step has a price too.
    if (!row || level < 0) return 0;
    // The price belongs to the level being reached: from level 9 it is rank 0 step 10, from level
    // 10 rank 1 step 1. The step picks the cost row and the rank the column in it.
    const auto [rank, step] = RankAndStep(level + 1, row->upgradeIncrementGains.size());
    auto cost = FindSpaceTimeIncreaseCostConfig(step);
    // The rank was capped by the gains table, not by this list, so it needs its own bound.
    if (!cost || rank >= cost->rankCost.size()) return 0;
    const std::int64_t base = static_cast<std::int64_t>(cost->rankCost[rank]) * row->typeCostIncrease;
    // The chariot doubles with every step, reckoned in single precision.
    if (type == SPACE_TIME_CAR)
        return engine::SaturatingToInt(std::exp2(static_cast<float>(step)) * static_cast<float>(base));
    return static_cast<int>(std::clamp<std::int64_t>(base, INT32_MIN, INT32_MAX));
}

const ConfigList<SpaceTimeIncreaseConfig>& SpaceTimeIncrementManager::spaceTimeIncreaseConfigs() {
    return ConfigLoader::Shared<SpaceTimeIncreaseConfig>();
}

const ConfigList<SpaceTimeIncreaseCostConfig>& SpaceTimeIncrementManager::spaceTimeIncreaseCostConfigs() {
    return ConfigLoader::Shared<SpaceTimeIncreaseCostConfig>();
}

std::shared_ptr<SpaceTimeIncreaseConfig> SpaceTimeIncrementManager::FindSpaceTimeIncreaseConfig(
    SpaceTimeIncreaseNameType nameType) {
    return FirstRow(spaceTimeIncreaseConfigs(), [nameType](const SpaceTimeIncreaseConfig& c) { return c.nameType == nameType; });
}

std::shared_ptr<SpaceTimeIncreaseCostConfig> SpaceTimeIncrementManager::FindSpaceTimeIncreaseCostConfig(int level) {
    return FirstRow(spaceTimeIncreaseCostConfigs(), [level](const SpaceTimeIncreaseCostConfig& c) { return c.level == level; });
}

void SpaceTimeIncrementManager::ApplyAttributeBuff(SpaceTimeIncreaseType, UnitAttribute&) {}

// Replaces both settings at once and does not nest: an absent argument drops what an earlier call
// installed.
void SpaceTimeIncrementManager::BeginOverride(std::optional<std::map<SpaceTimeIncreaseNameType, int>> levels,
                                              std::optional<float> buffRate) {
    s_OverrideSpaceTimeIncreaseLevelDict = std::move(levels);
    overrideBuffRate = buffRate;
}

void SpaceTimeIncrementManager::EndOverride() {
    s_OverrideSpaceTimeIncreaseLevelDict.reset();
    overrideBuffRate.reset();
}

int SpaceTimeIncrementManager::ItemTypeToStiType(ItemType itemType) {
    switch (itemType) {
        case ItemType::武器:
        case ItemType::防具:
        case ItemType::配饰:
            return static_cast<int>(itemType);
        default:
            return -1;
    }
}

}  // namespace game
