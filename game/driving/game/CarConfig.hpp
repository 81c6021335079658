// A row of the car table: one car of the garage.
#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

namespace game {

// The car's special ability in a drive.
enum class CarSkill : int { 特殊能力1 = 0, 特殊能力2 = 1, 特殊能力3 = 2, 特殊能力4 = 3 };

struct CarConfig {
    // "Icon_" and the name, computed on first use.
    const std::string& iconPath() const {
        if (!m_IconPath) m_IconPath = "Icon_" + name;
        return *m_IconPath;
    }

    int id = 0;
    std::string name;  // localisation key and stem of the icon name
    int rarity = 0;
    CarSkill skill = CarSkill::特殊能力1;
    int addition = -1;      // a CarAddition; -1 for none
    int additionParam = 0;  // percent

private:
    mutable std::optional<std::string> m_IconPath;
};
BOOST_DESCRIBE_STRUCT(CarConfig, (), (id, name, rarity, addition, additionParam))

}  // namespace game
