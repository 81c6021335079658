#include "game/modes/SpaceTimeStormPanel.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_SpaceTimeStormPanelReset{"SpaceTimeStormPanel", [] { SpaceTimeStormPanel::bossInfo = {}; }};
}  // namespace

STSBossInfo SpaceTimeStormPanel::bossInfo;

}  // namespace game
