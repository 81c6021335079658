// One promotion as the backend takes it: the member promoted and the members it consumes.
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct PromoteData {
    std::string target;                  // uuid of the member promoted
    std::vector<std::string> materials;  // uuids of the consumed members, in slot order
};
BOOST_DESCRIBE_STRUCT(PromoteData, (), (target, materials))

// The parameter record of "member" "promote".
struct PromoteParams {
    std::string command = "promote";
    std::vector<PromoteData> datas;
};
BOOST_DESCRIBE_STRUCT(PromoteParams, (), (command, datas))

}  // namespace game
