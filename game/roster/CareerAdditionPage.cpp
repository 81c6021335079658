#include "game/roster/CareerAdditionPage.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"

namespace game {

std::optional<std::map<Career, int>> CareerAdditionPage::overrideCareerAddtionDict;

namespace {
const engine::ResetHook s_Reset{"CareerAdditionPage", [] { CareerAdditionPage::overrideCareerAddtionDict.reset(); }};

int LevelIn(const std::map<Career, int>& dict, Career career) {
    auto it = dict.find(career);
    return it == dict.end() ? 0 : it->second;
}
}  // namespace

int CareerAdditionPage::GetCareerLevel(Career career) {
    if (overrideCareerAddtionDict) return LevelIn(*overrideCareerAddtionDict, career);
    return GameData::current ? LevelIn(GameData::current->careerAdditionDict, career) : 0;
}

void CareerAdditionPage::ApplyAttributeAddition(Career, UnitAttribute&) {}

}  // namespace game
