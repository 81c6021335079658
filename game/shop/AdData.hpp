// The player's rewarded-ad record (GameData::adData).
#pragma once

#include <map>
#include <vector>

#include "engine/text/Time.hpp"

namespace game {

struct AdData {
    std::map<int, int> welfareAdProgressDict;
    std::vector<int> welfareAdRewardReceived;
    engine::text::DateTime welfareAdAvailableTime;  // the smallest value: available at once
};

}  // namespace game
