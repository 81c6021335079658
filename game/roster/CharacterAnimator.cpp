#include "game/roster/CharacterAnimator.hpp"

namespace game {

engine::Task<void> CharacterAnimator::InitAsync(std::shared_ptr<CharacterData>) {
    RandomIdleAnimationSpeed();
    Play(AnimationType::Idle);
    co_return;
}

}  // namespace game
