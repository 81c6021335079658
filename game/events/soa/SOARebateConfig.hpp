// A tier of the server-opening recharge rebates; here only the kinds of tier.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

struct SOARebateConfig {
    // The daily tier and the total tiers of the two halves of the activity.
    enum class RebateType : int { 每日 = 0, 上半场 = 1, 下半场 = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(RebateType, 每日, 上半场, 下半场)
};

}  // namespace game
