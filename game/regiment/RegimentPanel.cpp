#include "game/regiment/RegimentPanel.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

RegimentInfo RegimentPanel::regimentInfo;
RegimentData RegimentPanel::selfRegimentData;
int RegimentBattlelinePanel::currentMonsterIndex = 0;

// The regiment record is held empty until the regiment features read it.
engine::Task<void> RegimentPanel::FetchRegimentInfoAsync(bool) { co_return; }

namespace {
const engine::ResetHook s_RegimentPanelReset{"RegimentPanel", [] {
                                    RegimentPanel::regimentInfo = {};
                                    RegimentPanel::selfRegimentData = {};
                                    RegimentBattlelinePanel::currentMonsterIndex = 0;
                                    RegimentBattlelinePanel::currentMonsterId = 0;
                                    RegimentBattlelinePanel::spawnConfigs.clear();
                                }};
}  // namespace

}  // namespace game
