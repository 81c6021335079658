// The console's test battles on the test field.
#include <algorithm>

#include "engine/core/Log.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/debug/BattleTestEnemyConfig.hpp"
#include "game/debug/DebugConsoleCommands.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr BattleFieldType DEBUG_BATTLE_FIELD = BattleFieldType::测试场景;

// A missing executer counts as not running, so a test battle can start before the field has ever
// been set up.
bool DebugBattleRunning() {
    BattleExecuter* executer = BattleExecuter::FindBattleExecuter(DEBUG_BATTLE_FIELD);
    return executer && executer->isInBattle;
}

// The table is read again for each test command. A failed load leaves an empty list, and then no
// id matches a record and each listed position becomes null.
void DebugBattleLoadTable() {
    auto loaded = ConfigLoader::Load<BattleTestEnemyConfig>();
    DebugConsoleCommands::s_BattleTestEnemyConfigs = loaded ? std::move(*loaded) : ConfigList<BattleTestEnemyConfig>{};
}

// A team counts as empty when all its positions are null, which is what ids without a record leave
// behind.
bool DebugBattleTeamEmpty(const CharacterTeam& team) {
    return std::all_of(team.begin(), team.end(), [](const auto& member) { return member == nullptr; });
}
}  // namespace

// Splits at commas without trimming, so "101,,205" gives the pieces "101", "" and "205", and 205
// lands in position 2. Pieces beyond the size of the team are ignored. Ids are compared as text,
// and the first matching record wins.
void DebugConsoleCommands::GenerateBattleTeam(const std::string& battleTeam, CharacterTeam& teamArray) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = battleTeam.find(',', from);
        pieces.push_back(battleTeam.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    const std::size_t n = std::min(pieces.size(), teamArray.size());
    for (std::size_t i = 0; i < n; ++i) {
        teamArray[i] = nullptr;
        for (const auto& record : s_BattleTestEnemyConfigs)
            if (record && record->index == pieces[i]) {
                teamArray[i] = EliteBountyPanel::GenerateEliteData(*record);
                break;
            }
    }
}

engine::Task<void> DebugConsoleCommands::BattleTest(std::string redTeam) {
    // This check comes before the shared teams and records are touched, so a running battle keeps
    // the set-up it was started with.
    if (DebugBattleRunning()) {
        HintMessagePanel::Error(ALREADY_IN_BATTLE);
        co_return;
    }
    DebugBattleLoadTable();
    // Cleared so that the blue side is not taken from `allies`, which may still hold the team of
    // an earlier two-team test.
    isBlueTeamConfigured = false;
    GenerateBattleTeam(redTeam, enemies);
    auto showEmpty = UIManager::ShowAsync<EmptyPanel>(true);
    EmptyPanel* empty = co_await showEmpty;
    auto showTeam = UIManager::ShowAsync<BattleTeamPanel>(true);
    BattleTeamPanel* team = co_await showTeam;
    if (!team || !empty) co_return;
    // The battle is not run here: the team panel takes over the configuration, with the empty
    // panel's transform as parent argument. Cancelling there also hides the empty panel.
    team->ConfigBattleExecuter(DEBUG_BATTLE_FIELD, empty->GetTransform(), nullptr)->OnCancel([] {
        UIManager::Hide<EmptyPanel>();
    });
}

engine::Task<void> DebugConsoleCommands::BattleTestConfiguredBlueTeam(std::string blueTeam, std::string redTeam) {
    if (DebugBattleRunning()) {
        HintMessagePanel::Error(ALREADY_IN_BATTLE);
        co_return;
    }
    DebugBattleLoadTable();
    isBlueTeamConfigured = true;
    GenerateBattleTeam(blueTeam, allies);
    GenerateBattleTeam(redTeam, enemies);
    // Both sides need at least one unit, otherwise the command ends before any panel is shown.
    if (DebugBattleTeamEmpty(allies) || DebugBattleTeamEmpty(enemies)) co_return;
    auto showEmpty = UIManager::ShowAsync<EmptyPanel>(true);
    EmptyPanel* empty = co_await showEmpty;
    if (!empty) co_return;
    auto pools = BattleUnitShell::EnsurePoolsAsync();  // the battle's units come from the entity pool
    co_await pools;
    auto create = BattleExecuter::GetOrCreateBattleExecuterAsync(DEBUG_BATTLE_FIELD, empty->GetTransform(), nullptr);
    BattleExecuter* executer = co_await create;
    if (executer && !executer->Run()) engine::Log::Warning("battleTest: the test field's battle did not start");
}

}  // namespace game
