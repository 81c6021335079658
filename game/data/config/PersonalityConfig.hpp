// A personality and the two bonuses it gives.
#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/IDescriptor.hpp"

namespace game {

struct PersonalityConfig : IDescriptor {
    // "个性_" + the personality's name, computed on first use and kept.
    const std::string& iconPath() const;
    // The translated name of the personality.
    std::string GetName() const override;
    // Both bonuses, one a line; a rare personality (rarity 5 and up) adds a third line.
    std::string GetDescription() const override;

    Personality personality{};
    PersonalityAdditionType additionType{};
    int additionValue = 0;  // percent
    PersonalityAdditionType2 additionType2{};
    int additionValue2 = 0;  // percent
    int rarity = 0;

private:
    mutable std::optional<std::string> m_IconPath;
};
BOOST_DESCRIBE_STRUCT(PersonalityConfig, (),
                      (personality, additionType, additionValue, additionType2, additionValue2, rarity))

}  // namespace game
