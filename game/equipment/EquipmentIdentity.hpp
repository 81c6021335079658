// The name of one piece of equipment in backend calls: its configuration id and its server-made uuid.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct EquipmentIdentity {
    int id = 0;
    std::string uuid;
};
BOOST_DESCRIBE_STRUCT(EquipmentIdentity, (), (id, uuid))

}  // namespace game
