// The animations a figure plays, named as in its skeleton data, and the per-figure play settings.
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace game {

enum class AnimationType : int {
    Idle = 0,
    Attack = 1,
    DoubleAttack = 2,
    Shoot = 3,
    DoubleShoot = 4,
    Cast = 5,
    Hurt = 6,
    Dead = 7,
    Move = 8,
};
BOOST_DESCRIBE_ENUM(AnimationType, Idle, Attack, DoubleAttack, Shoot, DoubleShoot, Cast, Hurt, Dead, Move)

// Set on the figure asset for an animation that does not play once and then idle.
struct AnimationConfig {
    AnimationType animationType{};
    bool isLoop = false;
    bool autoBackToIdle = false;
};
BOOST_DESCRIBE_STRUCT(AnimationConfig, (), (animationType, isLoop, autoBackToIdle))

}  // namespace game
