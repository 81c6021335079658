// A member's or monster's stat set; the float stats are percentages.
#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

namespace game {

struct UnitAttribute {
    std::uint64_t hp = 0;
    std::uint64_t physicalDamage = 0;
    float physicalDamageAddition = 0;
    std::uint64_t physicalDef = 0;
    float physicalDamageReduce = 0;
    float physicalPenetration = 0;
    std::uint64_t energyDamage = 0;
    float energyDamageAddition = 0;
    std::uint64_t energyDef = 0;
    float energyDamageReduce = 0;
    float energyPenetration = 0;
    int speed = 0;
    float cri = 0;
    float criDamage = 0;
    float dodge = 0;
    float hit = 0;
    float damageReflection = 0;
    float hpRecover = 0;
    float parry = 0;
};
BOOST_DESCRIBE_STRUCT(UnitAttribute, (),
                      (hp, physicalDamage, physicalDamageAddition, physicalDef, physicalDamageReduce,
                       physicalPenetration, energyDamage, energyDamageAddition, energyDef, energyDamageReduce,
                       energyPenetration, speed, cri, criDamage, dodge, hit, damageReflection, hpRecover, parry))

}  // namespace game
