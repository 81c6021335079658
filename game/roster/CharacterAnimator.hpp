// The member figure: the figure animator of a member, dressed for that member.
#pragma once

#include <memory>

#include "engine/async/Task.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"

namespace game {

struct CharacterData;

class CharacterAnimator : public SimpleSkeletonAnimator {
public:
    // Dresses the figure for the member; the dressing comes with the roster's figure rules, so here
    // it only sets the idle speed and plays Idle.
    engine::Task<void> InitAsync(std::shared_ptr<CharacterData> characterData);
};

}  // namespace game
