// The packaged "BattleExecuter" asset: map, slot markers of both sides, containers, black overlay and
// the battle screen, with the executer on its root.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

engine::GameObject* BuildBattleExecuter(engine::GameObject* parent);
void RegisterBattleExecuterContent();
// The member figure and the monster figures, each where no figure is registered yet.
void RegisterBattleFigureContent();

}  // namespace game
