// The content of the battle entrance with the automatic advance's panels.
#pragma once

namespace game {

void RegisterBattleEntranceContent();

}  // namespace game
