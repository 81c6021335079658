// Where a battle stands under a screen: the battle moves in world units, and on the phone its canvas
// is about a hundredth of a unit per pixel, so the stage under a pixel-sized layer is scaled the same.
#pragma once

#include <string_view>

namespace engine {
class Transform;
}

namespace game {

inline constexpr float BATTLE_STAGE_SCALE = 0.01f;

// The child `name` of `parent` at the battle's scale, made on first use; none without a parent.
engine::Transform* BattleStageIn(engine::Transform* parent, std::string_view name);

}  // namespace game
