// The member figure: the figure animator of a member, dressed for that member.
#pragma once

#include "game/battle/view/SimpleSkeletonAnimator.hpp"

namespace game {

class CharacterAnimator : public SimpleSkeletonAnimator {};

}  // namespace game
