#include "game/data/config/ManufactureLevelConfig.hpp"

#include <cstdint>

namespace game {

int ManufactureLevelConfig::GetRandomMaterialRarity() const {
    static std::mt19937 rng{std::random_device{}()};
    return GetRandomMaterialRarity(rng);
}

int ManufactureLevelConfig::GetRandomMaterialRarity(std::mt19937& rng) const {
    std::int64_t total = 0;
    for (int weight : materialWeights) total += weight;
    std::int64_t r = total > 0 ? std::uniform_int_distribution<std::int64_t>(0, total - 1)(rng) : 0;
    std::int64_t lower = 0;
    for (std::size_t i = 0; i < materialWeights.size(); ++i) {
        if (lower <= r && r < lower + materialWeights[i]) return static_cast<int>(i) + 1;
        lower += materialWeights[i];
    }
    return 1;
}

}  // namespace game
