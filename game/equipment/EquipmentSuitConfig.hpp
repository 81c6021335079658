// A suit of equipment: its pieces and stat values.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/Career.hpp"

namespace game {

// The suits; the values are given by the suit table.
enum class EquipmentSuitName : int {};

struct EquipmentSuitConfig {
    EquipmentSuitName suitName{};
    Career career = static_cast<Career>(-1);  // -1 means every career
    std::vector<int> equipments;              // 0 for an empty place
    int materialId = 0;
    std::vector<float> level1Values;
    std::vector<float> level2Values;  // three values by suit rank
};
BOOST_DESCRIBE_STRUCT(EquipmentSuitConfig, (), (suitName, career, equipments, materialId, level1Values, level2Values))

}  // namespace game
