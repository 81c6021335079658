// The player's rewarded-ad record (GameData::adData).
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/net/MongoDBDateTimeConverter.hpp"

namespace game {

struct AdData {
    std::map<int, int> welfareAdProgressDict;
    std::vector<int> welfareAdRewardReceived;
    DateTimeOffset welfareAdAvailableTime{};  // a time long past: available at once
};
BOOST_DESCRIBE_STRUCT(AdData, (), (welfareAdProgressDict, welfareAdRewardReceived, welfareAdAvailableTime))

}  // namespace game
