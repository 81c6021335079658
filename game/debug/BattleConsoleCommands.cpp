/*
 * Adds a `battle` console command that starts, describes or watches the battle of the main field.
 * Without arguments, Start checks what can be checked at once and leaves the rest to a coroutine,
 * so its reply only says that a battle is starting and later trouble goes to the log. The status
 * and watch forms need an existing executer, and both print the line made by BattleStatusLine.
 */
#include "game/debug/BattleConsoleCommands.hpp"

#include <string>
#include <vector>

#include "engine/console/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleStage.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace game {

namespace {
constexpr const char* MAIN_SCREEN = "Main";
constexpr const char* BATTLE_STAGE = "BattleStage";

// Holds the subscriptions of the current watch; clearing the list ends it, which the reset hook
// below also does.
std::vector<engine::Disposable> s_Watch;
void ResetWatch() { s_Watch.clear(); }
const engine::ResetHook s_BattleConsoleCommandsReset{"BattleConsoleCommands", &ResetWatch};

// Writes hp/maxHp for each unit with a leading space: units at 80 of 100 and 0 of 50 give " 80/100
// 0/50". A team that is empty or has only null entries gives " -".
std::string TeamLine(const std::vector<BattleUnit*>& team) {
    std::string line;
    for (const BattleUnit* unit : team) {
        if (!unit) continue;
        line += " " + std::to_string(unit->hp) + "/" + std::to_string(unit->maxHp);
    }
    return line.empty() ? " -" : line;
}

BattleExecuter* MainExecuter() { return BattleExecuter::FindBattleExecuter(BattleFieldType::主战场); }

engine::Task<void> StartMainBattleAsync(engine::Ref<engine::GameObject> screen) {
    auto pools = BattleUnitShell::EnsurePoolsAsync();
    co_await pools;
    // The screen can disappear while the pools load, which is why it comes in as a Ref and is
    // tested after the wait.
    if (!screen) co_return;
    engine::Transform* stage = BattleStageIn(screen->GetTransform(), BATTLE_STAGE);
    auto create = BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, stage, nullptr);
    BattleExecuter* executer = co_await create;
    // Start has already checked for a running battle, but another may have begun during the two
    // waits, so a refusal by Run is logged here.
    if (executer && !executer->Run()) engine::Log::Warning("battle: a battle of the main field is running");
}

engine::CommandResult Start() {
    if (!GameData::current) return {false, "no player state: sign in first (login)"};
    engine::GameObject* screen = engine::GameObject::FindGlobal(MAIN_SCREEN);
    if (!screen) return {false, "the battle runs on the Main screen"};
    // An executer that exists but is idle does not block a new start; only a running one does.
    if (BattleExecuter* running = MainExecuter(); running && running->IsRunning())
        return {false, "a battle of the main field is running"};
    StartMainBattleAsync(engine::Ref<engine::GameObject>(screen)).Forget();
    return {true, "starting a battle in Main"};
}

engine::CommandResult Watch() {
    BattleExecuter* executer = MainExecuter();
    if (!executer) return {false, "no battle of the main field"};
    // Dropping the old subscriptions first means a repeated watch replaces the earlier one instead
    // of logging each round twice.
    s_Watch.clear();
    engine::Ref<BattleExecuter> ref(executer);
    // The callback may outlive the executer, so it tests the Ref before reading it. Changes
    // outside a battle are not logged.
    auto log = [ref](const int&) {
        if (ref && ref->isInBattle) engine::Log::Info("battle: " + BattleStatusLine(*ref));
    };
    // The line is logged once as the watch begins, then at every new round or wave.
    s_Watch.push_back(executer->roundCount.Subscribe(log));
    // Only changes are wanted here: the round subscription already logs the opening line, and a
    // second Subscribe would repeat it.
    s_Watch.push_back(executer->currentWave.SubscribeChanges(log));
    return {true, "watching the rounds of the main field"};
}
}  // namespace

// After the field name and level, the line reads for example "wave 2 round 5 in battle | blue
// 80/100 | red -".
std::string BattleStatusLine(const BattleExecuter& executer) {
    return EnumName(executer.battleFieldType) + " " + executer.GetLevelString() + " wave " +
           std::to_string(executer.currentWave.Value()) + " round " + std::to_string(executer.roundCount.Value()) +
           (executer.isInBattle ? " in battle" : " idle") + " | blue" + TeamLine(executer.blueTeam) + " | red" +
           TeamLine(executer.redTeam);
}

void RegisterBattleCommands(engine::Console& console) {
    console.Register("battle", "[status|watch]",
                     "starts a battle of the main field on the Main screen; status prints where it stands, watch "
                     "logs that line at every round",
                     [](const std::vector<std::string>& args) -> engine::CommandResult {
                         // Must come first, since the tests below read args[0].
                         if (args.empty()) return Start();
                         if (args[0] == "status") {
                             BattleExecuter* executer = MainExecuter();
                             if (!executer) return {false, "no battle of the main field"};
                             return {true, "battle " + BattleStatusLine(*executer)};
                         }
                         if (args[0] == "watch") return Watch();
                         return {false, "unknown: battle " + args[0]};
                     });
}

}  // namespace game
