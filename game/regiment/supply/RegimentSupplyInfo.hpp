// The regiment's supply state as the backend sends it: today's and the next day's orders, the
// trophy slots (slot 3 x j + k is trophy k of order j), the warehouse stocks and its exchange log.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace game {

struct RegimentSupplyExchangeRecordData {
    std::chrono::system_clock::time_point date{};
    std::string commanderName;
    int supplyIndex = 0;  // the warehouse row's `index`
};
BOOST_DESCRIBE_STRUCT(RegimentSupplyExchangeRecordData, (), (date, commanderName, supplyIndex))

struct RegimentSupplyInfo {
    std::array<int, 3> orderIds{};
    std::array<int, 3> nextDayOrderIds{};
    std::chrono::system_clock::time_point lastRefreshTime{};
    std::array<bool, 9> trophySubmitteds{};
    std::array<std::string, 9> trophySubmitterIds{};
    std::vector<int> stocks;  // by warehouse row position; past the list a stock is 0
    bool purchased = false;   // restocked today
    std::vector<RegimentSupplyExchangeRecordData> exchangeRecords;
};
BOOST_DESCRIBE_STRUCT(RegimentSupplyInfo, (),
                      (orderIds, nextDayOrderIds, lastRefreshTime, trophySubmitteds, trophySubmitterIds, stocks, purchased,
                       exchangeRecords))

// A trophy slot's state; -1 (no name) is a slot shown for information only.
enum class RegimentSupplyTrophyStatus : int { Empty = 0, LocalSubmitted = 1, Submitted = 2 };
BOOST_DESCRIBE_ENUM(RegimentSupplyTrophyStatus, Empty, LocalSubmitted, Submitted)

}  // namespace game
