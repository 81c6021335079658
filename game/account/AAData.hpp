// The real-name record of an account (the key aaData of the account record).
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct AAData {
    std::string idCard;
    std::string realName;
    std::string pi;  // the identity token of a successful verification; empty until then
    unsigned int childMonthCharge = 0;
};
BOOST_DESCRIBE_STRUCT(AAData, (), (idCard, realName, pi, childMonthCharge))

}  // namespace game
