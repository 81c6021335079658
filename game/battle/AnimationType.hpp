// The animations a unit plays; only those the weapons choose between are named here.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class AnimationType : int { Idle, Attack, Shoot, DoubleAttack, DoubleShoot };
BOOST_DESCRIBE_ENUM(AnimationType, Idle, Attack, Shoot, DoubleAttack, DoubleShoot)

}  // namespace game
