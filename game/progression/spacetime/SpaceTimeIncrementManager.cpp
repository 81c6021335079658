/*
 * Works out what the space-time researches give and cost. RankAndStep splits a level into a rank
 * and a step, which pick the gains that GetSpaceTimeIncreaseBuff adds up and the base price that
 * GetSpaceTimeIncreaseCost multiplies. ApplyAttributeBuff turns the bonuses into attribute growth,
 * for members together with the survey additions, and the label methods turn them into text.
 * BeginOverride and EndOverride set and clear two static values that replace the levels and scale
 * the bonuses; OwnLevel and the prices ignore them.
 */
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseConfig.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// Unset means that the levels in GameData count. A map that is set replaces them completely, so a
// research missing from it has level 0.
std::optional<std::map<SpaceTimeIncreaseNameType, int>> SpaceTimeIncrementManager::s_OverrideSpaceTimeIncreaseLevelDict;
// A factor on research bonuses and survey additions alike; unset leaves the integers as they are,
// with no passage through float.
std::optional<float> SpaceTimeIncrementManager::overrideBuffRate;

namespace {
// Hands EndOverride to the reset registry, so that a reset drops an override still in force.
const engine::ResetHook s_SpaceTimeIncrementManagerReset{"SpaceTimeIncrementManager", &SpaceTimeIncrementManager::EndOverride};

constexpr int SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK = 10;
constexpr int SPACE_TIME_INCREMENT_MANAGER_LEVELS_PER_CHAPTER = 20;

// Rank (from 0) and step (1 to 10) of a level of at least 1, the rank capped by the gains table.
std::pair<std::size_t, int> RankAndStep(int level, std::size_t ranks) {
    // Plain division puts a multiple of ten one rank too high: 20 gives rank 2, step 0, which is
    // turned into rank 1, step 10. Level 23 is rank 2, step 3 at once.
    int rank = level / SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK;
    int step = level % SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK;
    if (rank > 0 && step == 0) {
        --rank;
        step = SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK;
    }
    if (ranks == 0) return {0, step};
    // A level beyond the table counts as the last rank completed: with two ranks, level 23 becomes
    // rank 1, step 10, the same as level 20.
    if (static_cast<std::size_t>(rank) >= ranks) return {ranks - 1, SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK};
    return {static_cast<std::size_t>(rank), step};
}

// The member's research, its survey type and the amount both raise.
struct MemberBonus {
    SpaceTimeIncreaseNameType research;
    SpaceTimeSurveyType survey;
    std::uint64_t UnitAttribute::*amount;
};
// The pointer to member lets one loop in ApplyAttributeBuff serve all five amounts; a further pair
// needs only a row here.
constexpr MemberBonus MEMBER_BONUSES[] = {
    {SpaceTimeIncreaseNameType::生命增幅器, SpaceTimeSurveyType::树根长靴, &UnitAttribute::hp},
    {SpaceTimeIncreaseNameType::力量突破, SpaceTimeSurveyType::红色磁石, &UnitAttribute::physicalDamage},
    {SpaceTimeIncreaseNameType::能量之握, SpaceTimeSurveyType::虚化喇叭, &UnitAttribute::energyDamage},
    {SpaceTimeIncreaseNameType::骨骼强化, SpaceTimeSurveyType::悬浮石球, &UnitAttribute::physicalDef},
    {SpaceTimeIncreaseNameType::多元防壁, SpaceTimeSurveyType::黄色雨衣, &UnitAttribute::energyDef},
};
}  // namespace

std::string SpaceTimeIncreaseConfig::iconPath() const { return "Icon_Research_" + EnumName(nameType); }

// Reads the stored level even during an override; a research with no entry has level 0.
int SpaceTimeIncrementManager::OwnLevel(SpaceTimeIncreaseNameType type) {
    if (!GameData::current) return 0;
    auto found = GameData::current->spaceTimeIncreaseLevelDict.find(type);
    return found == GameData::current->spaceTimeIncreaseLevelDict.end() ? 0 : found->second;
}

// The pointer leads into the override or the live game data, so it should be used at once and not
// kept across BeginOverride or EndOverride. It is null when there is neither.
const std::map<SpaceTimeIncreaseNameType, int>* SpaceTimeIncrementManager::GetCurrentLevelDict() {
    if (s_OverrideSpaceTimeIncreaseLevelDict) return &*s_OverrideSpaceTimeIncreaseLevelDict;
    return GameData::current ? &GameData::current->spaceTimeIncreaseLevelDict : nullptr;
}

// A targetLevel takes the place of the current level, which is how the bonus of the next level is
// previewed; the override's rate still applies to it.
int SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(SpaceTimeIncreaseNameType type, std::optional<int> targetLevel) {
    int level = 0;
    if (targetLevel) {
        level = *targetLevel;
    } else if (const auto* levels = GetCurrentLevelDict()) {
        auto found = levels->find(type);
        if (found != levels->end()) level = found->second;
    }
    if (level <= 0) return 0;
    auto row = FindSpaceTimeIncreaseConfig(type);
    if (!row || row->upgradeIncrementGains.empty()) return 0;
    const auto& gains = row->upgradeIncrementGains;
    const auto [rank, step] = RankAndStep(level, gains.size());
    // The steps of the current rank earn its own gain and each completed rank earns ten times its
    // gain: level 23 with gains 1, 2, 3 gives 3 x 3 + 10 x 1 + 10 x 2 = 39. The sum is kept in 64
    // bits and clamped to int afterwards.
    std::int64_t bonus = static_cast<std::int64_t>(step) * gains[rank];
    for (std::size_t r = 0; r < rank; ++r) bonus += static_cast<std::int64_t>(SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK) * gains[r];
    const int value = static_cast<int>(std::clamp<std::int64_t>(bonus, INT32_MIN, INT32_MAX));
    if (!overrideBuffRate) return value;
    // Halves go to the even neighbour: a bonus of 5 at rate 0.5 is 2.5 and becomes 2, while 7
    // gives 3.5 and becomes 4.
    return engine::SaturatingToInt(engine::RoundHalfEven(static_cast<float>(value) * *overrideBuffRate));
}

std::string SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuffLabel(SpaceTimeIncreaseNameType type,
                                                                    std::optional<int> targetLevel) {
    const int v = GetSpaceTimeIncreaseBuff(type, targetLevel);
    switch (type) {
        case SpaceTimeIncreaseNameType::时空战车:
            return std::to_string(v);
        case SpaceTimeIncreaseNameType::超速引擎:
            return engine::text::Format("+{0}%", v);
        case SpaceTimeIncreaseNameType::时空定位: {
            // The bonus is a level index from 1, so 45 reads 3 - 5. A bonus of 0 reads 1 - 1, with
            // the level set by hand because -1 % 20 is -1 in C++.
            const int chapter = (v - 1) / SPACE_TIME_INCREMENT_MANAGER_LEVELS_PER_CHAPTER + 1;
            const int level = v == 0 ? 1 : (v - 1) % SPACE_TIME_INCREMENT_MANAGER_LEVELS_PER_CHAPTER + 1;
            return engine::text::Format("{0} - {1}", chapter, level);
        }
        case SpaceTimeIncreaseNameType::全息记录仪:
            return StringExtensions::Translate("分", std::to_string(v));
        default:
            return engine::text::Format("{0}%", v);
    }
}

std::string SpaceTimeIncrementManager::GetSpaceTimeIncreaseLevelString(int lv) {
    // Ranks are shown from 1 and a multiple of ten closes its rank: 20 is rank 2, step 10, while
    // 21 is rank 3, step 1. Level 0 would come out as rank 1, step 0, so the detail panel shows
    // its own text for it.
    if (lv > 9 && lv % SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK == 0)
        return StringExtensions::TranslateFormat("X阶X级", lv / SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK, SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK);
    return StringExtensions::TranslateFormat("X阶X级", lv / SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK + 1, lv % SPACE_TIME_INCREMENT_MANAGER_STEPS_PER_RANK);
}

// The price of going from the given level, by default the player's own, to the one after it. A
// negative level, a missing row or a rank without a price gives 0.
int SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(SpaceTimeIncreaseNameType type, std::optional<int> targetLevel) {
    const int level = targetLevel ? *targetLevel : OwnLevel(type);
    auto row = FindSpaceTimeIncreaseConfig(type);
    if (!row || level < 0) return 0;
    // The step being bought sets the price: from level 9 it is rank 0, step 10, and from level 10
    // it is rank 1, step 1.
    const auto [rank, step] = RankAndStep(level + 1, row->upgradeIncrementGains.size());
    auto cost = FindSpaceTimeIncreaseCostConfig(step);
    if (!cost || rank >= cost->rankCost.size()) return 0;
    // Multiplied in 64 bits so that a large price is clamped below and does not overflow. For 时空战车
    // the factor is 2 to the power of the step, so step 1 costs 2 times the base and step 3 costs
    // 8 times, starting over with each rank.
    const std::int64_t base = static_cast<std::int64_t>(cost->rankCost[rank]) * row->typeCostIncrease;
    // The chariot doubles with every step, reckoned in single precision.
    if (type == SpaceTimeIncreaseNameType::时空战车)
        return engine::SaturatingToInt(std::exp2(static_cast<float>(step)) * static_cast<float>(base));
    return static_cast<int>(std::clamp<std::int64_t>(base, INT32_MIN, INT32_MAX));
}

// The rate applies here as it does to research bonuses, but without their half-even rounding.
int SpaceTimeIncrementManager::GetSurveyAddtion(SpaceTimeSurveyType type) {
    const int addition = SpaceTimePageSurvey::GetCurrentSurveyAddition(type);
    if (!overrideBuffRate) return addition;
    return engine::SaturatingToInt(static_cast<float>(addition) * *overrideBuffRate);
}

const ConfigList<SpaceTimeIncreaseConfig>& SpaceTimeIncrementManager::spaceTimeIncreaseConfigs() {
    return ConfigLoader::Shared<SpaceTimeIncreaseConfig>();
}

const ConfigList<SpaceTimeIncreaseCostConfig>& SpaceTimeIncrementManager::spaceTimeIncreaseCostConfigs() {
    return ConfigLoader::Shared<SpaceTimeIncreaseCostConfig>();
}

// Callers must test the result for null, as a research may have no row.
std::shared_ptr<SpaceTimeIncreaseConfig> SpaceTimeIncrementManager::FindSpaceTimeIncreaseConfig(
    SpaceTimeIncreaseNameType nameType) {
    return FirstRow(spaceTimeIncreaseConfigs(), [nameType](const SpaceTimeIncreaseConfig& c) { return c.nameType == nameType; });
}

// The level here is the step within a rank, 1 to 10, and not the level of a research.
std::shared_ptr<SpaceTimeIncreaseCostConfig> SpaceTimeIncrementManager::FindSpaceTimeIncreaseCostConfig(int level) {
    return FirstRow(spaceTimeIncreaseCostConfigs(), [level](const SpaceTimeIncreaseCostConfig& c) { return c.level == level; });
}

// Changes the attribute in place, so each further call grows values that have already grown.
void SpaceTimeIncrementManager::ApplyAttributeBuff(SpaceTimeIncreaseType type, UnitAttribute& attribute) {
    switch (type) {
        case SpaceTimeIncreaseType::所有队员:
            for (const MemberBonus& b : MEMBER_BONUSES) {
                // Research and survey percentages are added before they are applied, so they do
                // not compound: 5 and 3 on an amount of 200 add 0.01 x 200 x 8 = 16.
                const int total = GetSpaceTimeIncreaseBuff(b.research) + GetSurveyAddtion(b.survey);
                std::uint64_t& amount = attribute.*b.amount;
                // 0.01 x value x total, each product in single precision, in that order.
                const float add = FormulaValueDefine::pointZeroOne * AmountToFloat(amount) * static_cast<float>(total);
                amount += FloatToAmount(add);
            }
            return;
        case SpaceTimeIncreaseType::武器:
        case SpaceTimeIncreaseType::防具:
        case SpaceTimeIncreaseType::配饰: {
            // Researches 6, 7 and 8 serve the item kinds 1, 2 and 3.
            const auto research = static_cast<SpaceTimeIncreaseNameType>(static_cast<int>(type) + 5);
            const float buff = static_cast<float>(GetSpaceTimeIncreaseBuff(research));
            // The item's attributes all grow by one factor: a bonus of 30 gives 1 + 0.01 x 30 =
            // 1.3.
            attribute.Growth(FormulaValueDefine::one + FormulaValueDefine::pointZeroOne * buff);
            return;
        }
        default:
            return;
    }
}

// Both values are replaced on every call, so overrides do not nest: a second call discards the
// first, and an argument left unset clears that part.
void SpaceTimeIncrementManager::BeginOverride(std::optional<std::map<SpaceTimeIncreaseNameType, int>> levels,
                                              std::optional<float> buffRate) {
    s_OverrideSpaceTimeIncreaseLevelDict = std::move(levels);
    overrideBuffRate = buffRate;
}

void SpaceTimeIncrementManager::EndOverride() {
    s_OverrideSpaceTimeIncreaseLevelDict.reset();
    overrideBuffRate.reset();
}

// The cast relies on the three item kinds having the same numbers in ItemType and
// SpaceTimeIncreaseType; -1 marks an item that no research serves.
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
