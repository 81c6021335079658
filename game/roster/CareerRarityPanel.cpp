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

int CareerRarityPanel::GetPassiveLevel(Career career) {
    const std::map<Career, int>* dict = overrideCareerRarityDict ? &*overrideCareerRarityDict
                                        : GameData::current      ? &GameData::current->careerRarityDict
                                                                 : nullptr;
    if (!dict || !dict->contains(career)) return 0;
    const int star = dict->at(career);
    return star > 9 ? 5 : star > 7 ? 4 : star > 5 ? 3 : star > 3 ? 2 : star > 1 ? 1 : 0;
}

void CareerRarityPanel::ApplyAttributeAddition(Career, UnitAttribute&) {}

}  // namespace game
