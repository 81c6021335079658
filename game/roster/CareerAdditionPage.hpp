// The career-addition page: the bonus of a base career's addition level to its members.
#pragma once

#include <map>
#include <optional>

#include "game/data/config/Career.hpp"

namespace game {

struct UnitAttribute;

class CareerAdditionPage {
public:
    // From the override when one is installed, else from the player's careerAdditionDict; a missing
    // career is level 0.
    static int GetCareerLevel(Career career);
    // Adds the bonus of the career's level; the addition table is read by its own page.
    static void ApplyAttributeAddition(Career career, UnitAttribute& attribute);

    static std::optional<std::map<Career, int>> overrideCareerAddtionDict;  // none when not installed
};

}  // namespace game
