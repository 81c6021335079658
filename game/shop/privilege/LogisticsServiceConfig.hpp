// The logistics services' table: what each service lasts, shows and grants while held.
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/reward/Reward.hpp"
#include "game/shop/LogisticsServiceType.hpp"

namespace game {

// Reflection sees just the enumerators named in the macro below, so a new value must be added
// there too.
enum class PrivilegeType : int { 金币收益 = 0, 训练书收益 = 1, 挂机时间上限 = 2, 十连折扣 = 3, 探索上限 = 4 };
BOOST_DESCRIBE_ENUM(PrivilegeType, 金币收益, 训练书收益, 挂机时间上限, 十连折扣, 探索上限)

struct Privilege {
    PrivilegeType type{};
    int value = 0;
};
BOOST_DESCRIBE_STRUCT(Privilege, (), (type, value))

struct LogisticsServiceConfig {
    // Matched exactly by isPermanent(): -1 is permanent, while the default 0 counts as a term of
    // zero days.
    static constexpr int PERMANENT_DAYS = -1;

    bool isPermanent() const { return durationDays == PERMANENT_DAYS; }

    LogisticsServiceType type{};
    std::string description;
    int durationDays = 0;
    std::vector<Reward> rewards;
    std::vector<Privilege> privileges;
};
// A field left out of this list stays invisible to reflection.
BOOST_DESCRIBE_STRUCT(LogisticsServiceConfig, (), (type, description, durationDays, rewards, privileges))

}  // namespace game
