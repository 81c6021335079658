#include "game/roster/CombatLabLevelPage.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"

namespace game {

int CombatLabLevelPage::overrideLevel = -1;

namespace {
const engine::ResetHook s_Reset{"CombatLabLevelPage", [] { CombatLabLevelPage::overrideLevel = -1; }};
}  // namespace

int CombatLabLevelPage::GetCurrentLevel() {
    if (overrideLevel >= 0) return overrideLevel;
    return GameData::current ? GameData::current->combatLabLevel : 0;
}

void CombatLabLevelPage::ApplyAttributeAddition(UnitAttribute&) {}

}  // namespace game
