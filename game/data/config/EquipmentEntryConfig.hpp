// The value ranges of an equipment entry at entry levels 1, 2 and 3.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct EquipmentEntryConfig {
    // The number of EntryType values.
    static int entryTypeCount();

    EntryType type{};
    std::vector<float> range1;
    std::vector<float> range2;
    std::vector<float> range3;
};
BOOST_DESCRIBE_STRUCT(EquipmentEntryConfig, (), (type, range1, range2, range3))

}  // namespace game
