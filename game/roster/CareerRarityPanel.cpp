#include "game/roster/CareerRarityPanel.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace game {

std::optional<std::map<Career, int>> CareerRarityPanel::overrideCareerRarityDict;

namespace {
const engine::ResetHook s_Reset{"CareerRarityPanel", [] { CareerRarityPanel::overrideCareerRarityDict.reset(); }};
}  // namespace

int CareerRarityPanel::GetCareerLevel(Career career) {
    if (overrideCareerRarityDict) return CollectionExtensions::GetValueOrDefault(*overrideCareerRarityDict, career);
    return GameData::current ? CollectionExtensions::GetValueOrDefault(GameData::current->careerRarityDict, career) : 0;
}

void CareerRarityPanel::ApplyAttributeAddition(Career, UnitAttribute&) {}

}  // namespace game
