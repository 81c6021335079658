// The effect names of one attack (each may be empty), and the common sets of weaponless units.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct AttackEffects {
    friend bool operator==(const AttackEffects&, const AttackEffects&) = default;

    std::string use;
    std::string bullet;
    std::string hit;
    std::string criHit;

    static const AttackEffects commonAttack;
    static const AttackEffects commonShoot;
};
BOOST_DESCRIBE_STRUCT(AttackEffects, (), (use, bullet, hit, criHit))

}  // namespace game
