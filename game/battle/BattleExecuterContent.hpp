// The packaged "BattleExecuter" asset: map, slot markers of both sides, containers, black overlay and
// the battle screen, with the executer on its root.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

engine::GameObject* BuildBattleExecuter(engine::GameObject* parent);
void RegisterBattleExecuterContent();

}  // namespace game
