/*
 * Turns the stored rolls of one entry into a single value by linear interpolation.
 */
#include "game/data/config/ExclusiveEntryConfig.hpp"

namespace game {

float ExclusiveEntryConfig::GetEntryValue(const std::vector<float>& entryValues) const {
    float sum = 0;
    // With a range of 10 to 20, rolls of 0.5 and 0.2 give 15 + 12 = 27; minValue counts once per
    // roll.
    for (float value : entryValues) sum += minValue + (maxValue - minValue) * value;
    return sum;
}

}  // namespace game
