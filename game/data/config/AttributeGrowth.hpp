// Growth of the five base stats; not a table, never filled by the client.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct AttributeGrowth {
    int hp = 0;
    int physicalDamage = 0;
    int energyDamage = 0;
    int physicalDef = 0;
    int energyDef = 0;
};
BOOST_DESCRIBE_STRUCT(AttributeGrowth, (), (hp, physicalDamage, energyDamage, physicalDef, energyDef))

}  // namespace game
