// A workshop manufacture row: what it consumes and the rarity weights of what it makes.
#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/ui/CollectionExtensions.hpp"

namespace game {

// The kinds of workshop products.
enum class WorkshopItemType : int { 武器 = 0, 防具 = 1, 配饰 = 2 };
BOOST_DESCRIBE_ENUM(WorkshopItemType, 武器, 防具, 配饰)

struct WorkshopManufactureConfig {
    // A weighted draw over `rarityWeights`: the 1-based position drawn, 1 when no weight is positive.
    int GetRandomEquipmentRarity(RandomSource& rng = DefaultRandom()) const;
    // The rarity of a draw 0 <= r < the weights' sum: the first index whose running bound passes r, + 1;
    // 1 when none does.
    int RarityOfRoll(std::int64_t r) const;

    int level = 0;  // manufacture level
    WorkshopItemType type{};
    std::vector<int> materials;
    std::vector<int> materialsCount;
    int rank = 0;  // rank of the equipment made
    std::vector<int> rarityWeights;
};
BOOST_DESCRIBE_STRUCT(WorkshopManufactureConfig, (), (level, type, materials, materialsCount, rank, rarityWeights))

}  // namespace game
