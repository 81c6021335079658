// The value range of an exclusive-gear entry.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct ExclusiveEntryConfig {
    // Each stored roll (0 to 1) mapped into the range; the rolls of one entry add up; 0 for none.
    float GetEntryValue(const std::vector<float>& entryValues) const;

    EntryType entry{};
    float minValue = 0;
    float maxValue = 0;
};
BOOST_DESCRIBE_STRUCT(ExclusiveEntryConfig, (), (entry, minValue, maxValue))

}  // namespace game
