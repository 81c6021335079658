// The three parameter records of "warehouse" "useProp": a count of uses, a count of random equipment
// made at a manufacture level, and the member picked from a member-choice box.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct UsePropParams {
    std::string command = "useProp";
    int id = 0;     // the prop's item id
    int count = 0;  // uses
};
BOOST_DESCRIBE_STRUCT(UsePropParams, (), (command, id, count))

struct UsePropEquipmentParams {
    std::string command = "useProp";
    int id = 0;
    int count = 0;
    int equipmentRank = 0;  // the player's manufacture level
};
BOOST_DESCRIBE_STRUCT(UsePropEquipmentParams, (), (command, id, count, equipmentRank))

struct UsePropTargetParams {
    std::string command = "useProp";
    int id = 0;
    int targetId = 0;  // the configuration id of the member picked
};
BOOST_DESCRIBE_STRUCT(UsePropTargetParams, (), (command, id, targetId))

}  // namespace game
