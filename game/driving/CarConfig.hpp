// A row of the car table: one car of the garage.
#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct CarConfig {
    // "Icon_" and the name, computed on first use.
    const std::string& iconPath() const {
        if (!m_IconPath) m_IconPath = "Icon_" + name;
        return *m_IconPath;
    }

    int id = 0;
    std::string name;  // localisation key and stem of the icon name
    int rarity = 0;
    int addition = -1;      // a CarAddition; -1 for none
    int additionParam = 0;  // percent

private:
    mutable std::optional<std::string> m_IconPath;
};
BOOST_DESCRIBE_STRUCT(CarConfig, (), (id, name, rarity, addition, additionParam))

}  // namespace game
