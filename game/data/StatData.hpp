// The player's statistics (GameData.statData); written by the achievements.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "engine/json/BigInteger.hpp"
#include "engine/json/Json.hpp"
#include "game/net/MongoDBDateTimeConverter.hpp"

namespace game {

// Each number starts at zero. Gold and maxMemberCE are arbitrary-precision integers, so they can't
// overflow; the other numbers have fixed widths.
struct StatData {
    std::int64_t totalPlayedSeconds = 0;
    boost::multiprecision::cpp_int totalGold = 0;
    std::int64_t totalSnowFoxBadge = 0;
    boost::multiprecision::cpp_int maxMemberCE = 0;
    std::int64_t maxMemberCount = 0;
    // The one unsigned field: mixing it with the signed totals in a comparison or subtraction
    // converts those to unsigned.
    std::uint64_t maxSTSDamage = 0;
    std::int64_t totalMonsterKilled = 0;
    std::int64_t totalBossKilled = 0;
    std::int64_t totalLoginDays = 0;
    std::int64_t totalEquipmentCreated = 0;
    int skillLabelLevelUpCount = 0;
    int dailyRecharge = 0;
    int totalRecharge = 0;
    int totalRechargeSnowFoxBadge = 0;
    int totalHireCount = 0;
    int totalLimitedHireCount = 0;
    // Ordered by key. A record not yet reached has no entry, so look it up with find: operator[]
    // would insert a default time.
    std::map<std::string, DateTimeOffset> recordReachingTimeDict;  // record key to when it was reached
};
// Boost.Describe sees only the names listed here. A new field left out still compiles, but code
// that walks the described members passes over it.
BOOST_DESCRIBE_STRUCT(StatData, (),
                      (totalPlayedSeconds, totalGold, totalSnowFoxBadge, maxMemberCE, maxMemberCount, maxSTSDamage,
                       totalMonsterKilled, totalBossKilled, totalLoginDays, totalEquipmentCreated,
                       skillLabelLevelUpCount, dailyRecharge, totalRecharge, totalRechargeSnowFoxBadge, totalHireCount,
                       totalLimitedHireCount, recordReachingTimeDict))

}  // namespace game
