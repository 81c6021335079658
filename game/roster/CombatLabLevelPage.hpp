// The combat lab's level page: the lab's bonus to every member's attribute.
#pragma once

namespace game {

struct UnitAttribute;

class CombatLabLevelPage {
public:
    // The override level when one is installed (0 or more), else the player's combatLabLevel; 0
    // before the first load.
    static int GetCurrentLevel();
    // Adds the bonus of the current level; the lab's level table is read by its own page.
    static void ApplyAttributeAddition(UnitAttribute& attribute);

    static int overrideLevel;  // -1 when no override is installed
};

}  // namespace game
