#include "game/modes/SpaceTimeStormPanel.hpp"

namespace game {

STSBossInfo SpaceTimeStormPanel::bossInfo;

}  // namespace game
