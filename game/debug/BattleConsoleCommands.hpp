// Console commands for battles: "battle" starts a main-battlefield run on the "Main" screen,
// "battle status" tells where it stands, "battle watch" logs that line at every round and wave.
#pragma once

#include <string>

namespace engine {
class Console;
}

namespace game {

class BattleExecuter;

void RegisterBattleCommands(engine::Console& console);
// One line: field, stage, wave, round, whether it is in battle, and the hit points of both sides.
std::string BattleStatusLine(const BattleExecuter& executer);

}  // namespace game
