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
    // The main view's two package series: packages taken this cycle and the earliest next one.
    int badgeAdReceiveCount = 0;
    DateTimeOffset badgeAdNextTime{};
    int chipAdReceiveCount = 0;
    DateTimeOffset chipAdNextTime{};
};
BOOST_DESCRIBE_STRUCT(AdData, (), (welfareAdProgressDict, welfareAdRewardReceived, welfareAdAvailableTime,
                                   badgeAdReceiveCount, badgeAdNextTime, chipAdReceiveCount, chipAdNextTime))

}  // namespace game
