#include "game/progression/SpaceTimeIncrementManager.hpp"

#include <algorithm>

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"

namespace game {

std::optional<std::map<SpaceTimeIncreaseNameType, int>> SpaceTimeIncrementManager::s_OverrideSpaceTimeIncreaseLevelDict;
std::optional<float> SpaceTimeIncrementManager::overrideBuffRate;
std::map<SpaceTimeIncreaseNameType, std::vector<float>> SpaceTimeIncrementManager::researchValues;

namespace {
void ResetAll() {
    SpaceTimeIncrementManager::EndOverride();
    SpaceTimeIncrementManager::researchValues.clear();
}
const engine::ResetHook s_Reset{"SpaceTimeIncrementManager", &ResetAll};
}  // namespace

const std::map<SpaceTimeIncreaseNameType, int>* SpaceTimeIncrementManager::GetCurrentLevelDict() {
    if (s_OverrideSpaceTimeIncreaseLevelDict) return &*s_OverrideSpaceTimeIncreaseLevelDict;
    return GameData::current ? &GameData::current->spaceTimeIncreaseLevelDict : nullptr;
}

float SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(SpaceTimeIncreaseNameType type,
                                                          std::optional<int> targetLevel) {
    int level = 0;
    if (targetLevel) {
        level = *targetLevel;
    } else if (const auto* levels = GetCurrentLevelDict()) {
        auto found = levels->find(type);
        if (found != levels->end()) level = found->second;
    }
    auto values = researchValues.find(type);
    if (level <= 0 || values == researchValues.end() || values->second.empty()) return 0;
    const auto& byLevel = values->second;
    return byLevel[std::min<std::size_t>(static_cast<std::size_t>(level), byLevel.size()) - 1];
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
