/*
 * Draws a 1-based equipment rarity by weight: one method rolls a number below the weights' sum,
 * the other maps that roll to a position.
 */
#include "game/equipment/WorkshopManufactureConfig.hpp"

#include <numeric>
#include <random>

namespace game {

int WorkshopManufactureConfig::GetRandomEquipmentRarity(RandomSource& rng) const {
    const std::int64_t sum = std::accumulate(rarityWeights.begin(), rarityWeights.end(), std::int64_t{0});
    if (sum <= 0) return 1;
    return RarityOfRoll(std::uniform_int_distribution<std::int64_t>(0, sum - 1)(rng));
}

int WorkshopManufactureConfig::RarityOfRoll(std::int64_t r) const {
    std::int64_t bound = 0;
    for (std::size_t i = 0; i < rarityWeights.size(); ++i) {
        // With weights {70, 20, 10}, a roll of 75 lies in 70..89 and gives 2; a zero weight spans
        // nothing.
        if (bound <= r && r < bound + rarityWeights[i]) return static_cast<int>(i) + 1;
        bound += rarityWeights[i];
    }
    return 1;
}

}  // namespace game
