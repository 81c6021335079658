// The space-time institute's research bonuses to attributes, by what a research belongs to.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/enum.hpp>

#include "game/data/ItemDataBase.hpp"
#include "game/progression/SpaceTimeIncreaseNameType.hpp"

namespace game {

struct UnitAttribute;
struct SpaceTimeIncreaseConfig;
struct SpaceTimeIncreaseCostConfig;

enum class SpaceTimeIncreaseType : int { 所有队员 = 0, 武器 = 1, 防具 = 2, 配饰 = 3, 收益 = 4, 回溯强化 = 5 };
BOOST_DESCRIBE_ENUM(SpaceTimeIncreaseType, 所有队员, 武器, 防具, 配饰, 收益, 回溯强化)

class SpaceTimeIncrementManager {
public:
    // The override levels when installed, else the player's; null before the first load.
    static const std::map<SpaceTimeIncreaseNameType, int>* GetCurrentLevelDict();
    // Adds the research bonus of that kind (all members, weapons, armour, ornaments); the research
    // table is read by the institute.
    static void ApplyAttributeBuff(SpaceTimeIncreaseType type, UnitAttribute& attribute);
    // Installs other research levels (none keeps the player's) and an optional buff rate.
    static void BeginOverride(std::optional<std::map<SpaceTimeIncreaseNameType, int>> levels,
                              std::optional<float> buffRate);
    static void EndOverride();
    // The bonus of one research at the current (or the given) level: its value by level where
    // `researchValues` holds the research, else its gains in the research table (ten times the gains
    // of the ranks passed plus the step times the rank's gain); 0 at level 0 or without a row.
    static float GetSpaceTimeIncreaseBuff(SpaceTimeIncreaseNameType type,
                                          std::optional<int> targetLevel = std::nullopt);
    static std::map<SpaceTimeIncreaseNameType, std::vector<float>> researchValues;
    // The crystal price of raising the research from the given (else the player's own) level by one;
    // 0 without its rows.
    static int GetSpaceTimeIncreaseCost(SpaceTimeIncreaseNameType type, std::optional<int> targetLevel = std::nullopt);
    static const std::vector<std::shared_ptr<SpaceTimeIncreaseConfig>>& spaceTimeIncreaseConfigs();
    static const std::vector<std::shared_ptr<SpaceTimeIncreaseCostConfig>>& spaceTimeIncreaseCostConfigs();
    static std::shared_ptr<SpaceTimeIncreaseConfig> FindSpaceTimeIncreaseConfig(SpaceTimeIncreaseNameType nameType);
    static std::shared_ptr<SpaceTimeIncreaseCostConfig> FindSpaceTimeIncreaseCostConfig(int level);
    // Weapons, armour and ornaments give the kind of the same number; every other type -1.
    static int ItemTypeToStiType(ItemType itemType);

    static std::optional<std::map<SpaceTimeIncreaseNameType, int>> s_OverrideSpaceTimeIncreaseLevelDict;
    static std::optional<float> overrideBuffRate;
};

}  // namespace game
