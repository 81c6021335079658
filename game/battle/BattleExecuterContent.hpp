// The packaged "BattleExecuter" asset: map, slot markers of both sides, containers, black overlay and
// the battle screen, with the executer on its root.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

engine::GameObject* BuildBattleExecuter(engine::GameObject* parent);
void RegisterBattleExecuterContent();
// Commander-skill button `index` (its CommanderSkillType) under `container`: frame, icon, cooldown
// overlay and cost badge; outside a battle a press shows the skill's information.
void BuildCommanderSkillItem(engine::GameObject* container, int index, bool inBattle);
inline constexpr int COMMANDER_SKILL_BUTTONS = 4;
// The member figure and the monster figures, each where no figure is registered yet.
void RegisterBattleFigureContent();

}  // namespace game
