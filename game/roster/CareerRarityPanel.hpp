// The career-rarity panel: the bonus of a base career's rarity level to its members.
#pragma once

#include <map>
#include <optional>

#include "game/data/config/Career.hpp"

namespace game {

struct UnitAttribute;

class CareerRarityPanel {
public:
    // From the override when one is installed, else from the player's careerRarityDict; a missing
    // career is level 0.
    static int GetCareerLevel(Career career);
    // The passive level 0 to 5 of the career's star level; 0 without an entry.
    static int GetPassiveLevel(Career career);
    // Adds the bonus of the career's level; the rarity table is read by its own panel.
    static void ApplyAttributeAddition(Career career, UnitAttribute& attribute);

    static std::optional<std::map<Career, int>> overrideCareerRarityDict;  // none when not installed
};

}  // namespace game
