// The space-time institute's research bonuses: the research tables, the bonus and price of a level,
// their texts, the survey additions and their application to attributes, and the override in force
// while another player's team is evaluated.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/enum.hpp>

#include "game/data/ItemDataBase.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseNameType.hpp"
#include "game/progression/spacetime/SpaceTimeSurveyType.hpp"

namespace game {

struct UnitAttribute;
struct SpaceTimeIncreaseConfig;
struct SpaceTimeIncreaseCostConfig;

enum class SpaceTimeIncreaseType : int { 所有队员 = 0, 武器 = 1, 防具 = 2, 配饰 = 3, 收益 = 4, 回溯强化 = 5 };
BOOST_DESCRIBE_ENUM(SpaceTimeIncreaseType, 所有队员, 武器, 防具, 配饰, 收益, 回溯强化)

class SpaceTimeIncrementManager {
public:
    // The override levels when installed, else the player's; null without a player.
    static const std::map<SpaceTimeIncreaseNameType, int>* GetCurrentLevelDict();
    // Type 0 adds each of the members' research and survey bonuses to hp, damages and defences;
    // types 1 to 3 grow an item's amounts by its research; any other type changes nothing.
    static void ApplyAttributeBuff(SpaceTimeIncreaseType type, UnitAttribute& attribute);
    // Installs other research levels (none keeps the player's) and an optional buff rate.
    static void BeginOverride(std::optional<std::map<SpaceTimeIncreaseNameType, int>> levels,
                              std::optional<float> buffRate);
    static void EndOverride();
    // The bonus of one research at the given (else the current) level: ten times the gains of the
    // ranks passed plus the step times the rank's gain, scaled by the override rate; 0 at level 0 or
    // without a row.
    static int GetSpaceTimeIncreaseBuff(SpaceTimeIncreaseNameType type, std::optional<int> targetLevel = std::nullopt);
    // The bonus as the institute shows it ("{0}%", "+{0}%", chapter - level, a number, "分").
    static std::string GetSpaceTimeIncreaseBuffLabel(SpaceTimeIncreaseNameType type,
                                                     std::optional<int> targetLevel = std::nullopt);
    // "X阶X级" filled with the rank and step counted from 1.
    static std::string GetSpaceTimeIncreaseLevelString(int lv);
    // The crystal price of raising the research from the given (else the player's own) level by one;
    // 0 without its rows. The override is never read.
    static int GetSpaceTimeIncreaseCost(SpaceTimeIncreaseNameType type, std::optional<int> targetLevel = std::nullopt);
    // The survey addition of a type, scaled by the override rate (truncated).
    static int GetSurveyAddtion(SpaceTimeSurveyType type);
    static const std::vector<std::shared_ptr<SpaceTimeIncreaseConfig>>& spaceTimeIncreaseConfigs();
    static const std::vector<std::shared_ptr<SpaceTimeIncreaseCostConfig>>& spaceTimeIncreaseCostConfigs();
    static std::shared_ptr<SpaceTimeIncreaseConfig> FindSpaceTimeIncreaseConfig(SpaceTimeIncreaseNameType nameType);
    static std::shared_ptr<SpaceTimeIncreaseCostConfig> FindSpaceTimeIncreaseCostConfig(int level);
    // Weapons, armour and ornaments give the kind of the same number; every other type -1.
    static int ItemTypeToStiType(ItemType itemType);
    // The player's own level of a research, 0 without an entry.
    static int OwnLevel(SpaceTimeIncreaseNameType type);

    static std::optional<std::map<SpaceTimeIncreaseNameType, int>> s_OverrideSpaceTimeIncreaseLevelDict;
    static std::optional<float> overrideBuffRate;
};

}  // namespace game
