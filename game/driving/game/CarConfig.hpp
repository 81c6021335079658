// A row of the car table: one car of the garage.
#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/driving/garage/CarPerformanceData.hpp"

namespace game {

// The car's special ability in a drive; -1 in a row is none.
enum class CarSkill : int { 特殊能力1 = 0, 特殊能力2 = 1, 特殊能力3 = 2, 特殊能力4 = 3 };
BOOST_DESCRIBE_ENUM(CarSkill, 特殊能力1, 特殊能力2, 特殊能力3, 特殊能力4)

// What an owned car adds to another feature; the names are format keys filled with the row's
// `additionParam`. -1 in a row is none.
enum class CarAddition : int { 自动推进速度加成 = 0, 金币收入 = 1, 训练书收入 = 2, 深度净化等级 = 3, 时空战车等级 = 4 };
BOOST_DESCRIBE_ENUM(CarAddition, 自动推进速度加成, 金币收入, 训练书收入, 深度净化等级, 时空战车等级)

struct CarConfig {
    static constexpr CarSkill NO_SKILL = static_cast<CarSkill>(-1);
    static constexpr CarAddition NO_ADDITION = static_cast<CarAddition>(-1);

    // "Icon_" and the name, computed on first use.
    const std::string& iconPath() const {
        if (!m_IconPath) m_IconPath = "Icon_" + name;
        return *m_IconPath;
    }

    // The translated "无" without a skill, else the translated "车辆" + the skill's name.
    std::string GetSkillDescription() const;
    // The translated "无" without an addition, else its format filled with `additionParam`.
    std::string GetAdditionDescription() const;
    // The factor of the car's attribute bonus: 1.2 at rarity 4, 2 from rarity 5, else 1.
    float attributeRate() const;

    int id = 0;
    std::string name;  // localisation key, stem of the icon name and content key of the skeleton
    int rarity = 0;
    CarPerformanceData initPerformanceData;
    CarPerformanceData maxPerformanceData;
    int totalPoint = 0;
    CarSkill skill = NO_SKILL;
    CarAddition addition = NO_ADDITION;
    int additionParam = 0;

private:
    mutable std::optional<std::string> m_IconPath;
};
BOOST_DESCRIBE_STRUCT(CarConfig, (),
                      (id, name, rarity, initPerformanceData, maxPerformanceData, totalPoint, skill, addition,
                       additionParam))

}  // namespace game
