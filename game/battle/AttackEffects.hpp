// The names of the hit effects a weapon's attacks spawn.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct AttackEffects {
    friend bool operator==(const AttackEffects&, const AttackEffects&) = default;

    std::string hit;
    std::string criHit;
};
BOOST_DESCRIBE_STRUCT(AttackEffects, (), (hit, criHit))

}  // namespace game
