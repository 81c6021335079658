// The real-name data of an account.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct AAData {
    std::string idCard;
    std::string realName;
    std::string pi;
    int childMonthCharge = 0;
};
BOOST_DESCRIBE_STRUCT(AAData, (), (idCard, realName, pi, childMonthCharge))

}  // namespace game
