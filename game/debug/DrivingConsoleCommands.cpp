/*
 * Registers one console command whose first word selects a status report, a quit, a hit on the car
 * or the start of a drive. The handler keeps nothing between calls: it reads and changes the
 * static state of DrivingGameManager and the car found there. Its checks come before the first
 * change, so a refused command leaves the drive as it was and returns the reason.
 */
#include "game/debug/DrivingConsoleCommands.hpp"

#include <cstdint>
#include <string>
#include <variant>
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

// The mode and the driving flag can be told without a car, so they are built first; position, life
// and points need the car and are appended only when there is one.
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

// The whole word as a decimal integer from `low` to `high`; false with the reason in `error`.
bool ParseBounded(const std::string& name, const std::string& word, int low, int high, int& out, std::string& error) {
    // The console's own parser judges the number's syntax and fills `error`; only the range is
    // left to check here.
    std::variant<std::int32_t, std::string> value;
    if (!engine::Console::ParseArg({name, engine::ArgKind::Int32, {}}, word, value, error)) return false;
    // `out` is written before the range check, so it means nothing after false: "drive damage 500"
    // leaves 500 in it and fails with "damage: 1 to 100, not 500".
    out = std::get<std::int32_t>(value);
    if (out >= low && out <= high) return true;
    error = engine::text::Format("{0}: {1} to {2}, not {3}", name, low, high, word);
    return false;
}

// Why the car cannot be hit now; empty when it can.
std::string WhyNoDamage() {
    if (!DrivingGameManager::isDriving) return "no drive runs (start one: drive <mode>)";
    DrivingGameManager* manager = DrivingGameManager::instance();
    Car* car = DrivingGameManager::car();
    // isDriving can be true while the manager or car is still absent or inactive. This test also
    // proves the car pointer that the next check dereferences.
    if (!manager || !car || !manager->GetGameObject()->ActiveInHierarchy())
        return "the drive is starting: its car is not on the map yet";
    if (car->isDead()) return "the car is wrecked: the drive is ending";
    return {};
}

}  // namespace

void RegisterDrivingCommands(engine::Console& console) {
    console.Register("drive", "<SpeciaEvent|Detect [levels]|FormulaSF|Travel|ActivityCenter>|status|damage <n>|quit",
                     "starts a drive in that mode (a detect strip of `levels` connectors, 1 by default), prints where "
                     "the car stands, hits the car for n lives, or quits the drive",
                     [](const std::vector<std::string>& args) -> engine::CommandResult {
                         // A bare "drive" means "status"; testing for an empty list first keeps
                         // args[0] valid here and below.
                         if (args.empty() || args[0] == "status") return {true, StatusLine()};
                         if (args[0] == "quit") {
                             if (!DrivingGameManager::isDriving) return {false, "no drive runs"};
                             DrivingGameManager::QuitGame();
                             return {true, "quitting the drive"};
                         }
                         if (args[0] == "damage") {
                             int damage = 1;
                             std::string error;
                             if (args.size() > 2) return {false, "usage: drive damage <n>"};
                             if (args.size() > 1 && !ParseBounded("damage", args[1], 1, 100, damage, error))
                                 return {false, error};
                             // An empty reason means that the car exists, so the next line can use
                             // car() without a test of its own.
                             if (std::string why = WhyNoDamage(); !why.empty()) return {false, "damage: " + why};
                             // The reply tells only that the hit was sent: a car that is
                             // invincible at this moment ignores it.
                             DrivingGameManager::car()->OnDamage(damage);
                             return {true, "hitting the car: " + std::to_string(damage)};
                         }
                         for (const DrivingGameMode mode :
                              {DrivingGameMode::SpeciaEvent, DrivingGameMode::Detect, DrivingGameMode::FormulaSF,
                               DrivingGameMode::Travel, DrivingGameMode::ActivityCenter}) {
                             if (args[0] != EnumName(mode)) continue;
                             const bool detect = mode == DrivingGameMode::Detect;
                             // Only Detect takes a second word: "drive Detect 3" passes, while
                             // "drive Travel 3" gets the usage text.
                             if (args.size() > (detect ? 2u : 1u))
                                 return {false, "usage: drive " + args[0] + (detect ? " [levels]" : "")};
                             int levels = 1;
                             std::string error;
                             if (args.size() > 1 && !ParseBounded("levels", args[1], 0, 20, levels, error))
                                 return {false, error};
                             if (!GameData::current) return {false, "no player state: sign in first (login)"};
                             if (DrivingGameManager::isDriving) return {false, "a drive runs"};
                             if (detect) {
                                 // The plan is reset before the count is stored, so the reset
                                 // cannot undo it, and both are done before StartGame runs.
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
