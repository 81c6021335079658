#include "game/progression/SpaceTimeIncrementManager.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"

namespace game {

std::optional<std::map<SpaceTimeIncreaseNameType, int>> SpaceTimeIncrementManager::s_OverrideSpaceTimeIncreaseLevelDict;
std::optional<float> SpaceTimeIncrementManager::overrideBuffRate;

namespace {
const engine::ResetHook s_Reset{"SpaceTimeIncrementManager", &SpaceTimeIncrementManager::EndOverride};
}  // namespace

const std::map<SpaceTimeIncreaseNameType, int>* SpaceTimeIncrementManager::GetCurrentLevelDict() {
    if (s_OverrideSpaceTimeIncreaseLevelDict) return &*s_OverrideSpaceTimeIncreaseLevelDict;
    return GameData::current ? &GameData::current->spaceTimeIncreaseLevelDict : nullptr;
}

void SpaceTimeIncrementManager::ApplyAttributeBuff(SpaceTimeIncreaseType, UnitAttribute&) {}

void SpaceTimeIncrementManager::BeginOverride(std::optional<std::map<SpaceTimeIncreaseNameType, int>> levels,
                                              std::optional<float> buffRate) {
    s_OverrideSpaceTimeIncreaseLevelDict = std::move(levels);
    overrideBuffRate = buffRate;
}

void SpaceTimeIncrementManager::EndOverride() {
    s_OverrideSpaceTimeIncreaseLevelDict.reset();
    overrideBuffRate.reset();
}

int SpaceTimeIncrementManager::ItemTypeToStiType(ItemType itemType) {
    switch (itemType) {
        case ItemType::武器:
        case ItemType::防具:
        case ItemType::配饰:
            return static_cast<int>(itemType);
        default:
            return -1;
    }
}

}  // namespace game
