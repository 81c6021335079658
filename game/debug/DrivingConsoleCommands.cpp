#include "game/debug/DrivingConsoleCommands.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/console/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

namespace {

std::string StatusLine() {
    Car* car = DrivingGameManager::car();
    std::string line = "drive: " + EnumName(DrivingGameManager::gameMode) + (DrivingGameManager::isDriving ? " driving" : " idle");
    if (!car) return line;
    const engine::Vector3 p = car->GetTransform()->Position();
    return line + engine::text::Format(" car ({0:0.00}, {1:0.00}) life {2}/{3}", p.x, p.y, car->life().Value(),
                                       car->maxLife().Value()) +
           (car->isDead() ? " dead" : "") +
           (DrivingGameManager::gameMode == DrivingGameMode::ActivityCenter
                ? " points " + std::to_string(DrivingGameManager::activityCenterPoint())
                : "");
}

}  // namespace

void RegisterDrivingCommands(engine::Console& console) {
    console.Register("drive", "<SpeciaEvent|Detect [levels]|FormulaSF|Travel|ActivityCenter>|status|damage <n>|quit",
                     "starts a drive in that mode (a detect strip of `levels` connectors, 1 by default), prints where "
                     "the car stands, hits the car for n lives, or quits the drive",
                     [](const std::vector<std::string>& args) -> engine::CommandResult {
                         if (args.empty() || args[0] == "status") return {true, StatusLine()};
                         if (args[0] == "quit") {
                             if (!DrivingGameManager::isDriving) return {false, "no drive runs"};
                             DrivingGameManager::QuitGame();
                             return {true, "quitting the drive"};
                         }
                         if (args[0] == "damage") {
                             Car* car = DrivingGameManager::car();
                             if (!DrivingGameManager::isDriving || !car) return {false, "no drive runs"};
                             const int damage = args.size() > 1 ? std::atoi(args[1].c_str()) : 1;
                             if (damage < 1 || damage > 100) return {false, "damage: 1 to 100"};
                             car->OnDamage(damage);
                             return {true, "hitting the car: " + std::to_string(damage)};
                         }
                         if (!GameData::current) return {false, "no player state: sign in first (login)"};
                         if (DrivingGameManager::isDriving) return {false, "a drive runs"};
                         for (const DrivingGameMode mode :
                              {DrivingGameMode::SpeciaEvent, DrivingGameMode::Detect, DrivingGameMode::FormulaSF,
                               DrivingGameMode::Travel, DrivingGameMode::ActivityCenter})
                             if (args[0] == EnumName(mode)) {
                                 if (mode == DrivingGameMode::Detect) {
                                     const int levels = args.size() > 1 ? std::atoi(args[1].c_str()) : 1;
                                     if (levels < 0 || levels > 20) return {false, "levels: 0 to 20"};
                                     DrivingGameManager::detectPlanData.Reset();
                                     DrivingGameManager::detectPlanData.levelCount = levels;
                                 }
                                 DrivingGameManager::StartGame(mode);
                                 return {true, "starting a drive: " + args[0]};
                             }
                         return {false, "unknown: drive " + args[0]};
                     });
}

}  // namespace game
