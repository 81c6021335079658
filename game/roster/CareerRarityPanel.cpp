#include "game/roster/CareerRarityPanel.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"

namespace game {

std::optional<std::map<Career, int>> CareerRarityPanel::overrideCareerRarityDict;

namespace {
const engine::ResetHook s_Reset{"CareerRarityPanel", [] { CareerRarityPanel::overrideCareerRarityDict.reset(); }};

int LevelIn(const std::map<Career, int>& dict, Career career) {
    auto it = dict.find(career);
    return it == dict.end() ? 0 : it->second;
}
}  // namespace

int CareerRarityPanel::GetCareerLevel(Career career) {
    if (overrideCareerRarityDict) return LevelIn(*overrideCareerRarityDict, career);
    return GameData::current ? LevelIn(GameData::current->careerRarityDict, career) : 0;
}

void CareerRarityPanel::ApplyAttributeAddition(Career, UnitAttribute&) {}

}  // namespace game
