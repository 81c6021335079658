// Console commands for the driving game: "drive <mode>" starts a drive in that mode from the "Main"
// screen, "drive status" tells where the car stands, "drive quit" quits it.
#pragma once

namespace engine {
class Console;
}

namespace game {

void RegisterDrivingCommands(engine::Console& console);

}  // namespace game
