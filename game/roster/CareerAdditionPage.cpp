#include "game/roster/CareerAdditionPage.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace game {

std::optional<std::map<Career, int>> CareerAdditionPage::overrideCareerAddtionDict;

namespace {
const engine::ResetHook s_Reset{"CareerAdditionPage", [] { CareerAdditionPage::overrideCareerAddtionDict.reset(); }};
}  // namespace

int CareerAdditionPage::GetCareerLevel(Career career) {
    if (overrideCareerAddtionDict) return CollectionExtensions::GetValueOrDefault(*overrideCareerAddtionDict, career);
    return GameData::current ? CollectionExtensions::GetValueOrDefault(GameData::current->careerAdditionDict, career)
                             : 0;
}

void CareerAdditionPage::ApplyAttributeAddition(Career, UnitAttribute&) {}

}  // namespace game
