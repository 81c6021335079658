#include "game/progression/BattleEntrancePanel.hpp"

namespace game {

// The chapter map and the elite entrance come with the battle entrance page; until then the page has
// nothing to draw.
void BattleEntrancePanel::LoadChapterMap(bool) {}
void BattleEntrancePanel::UpdateEliteEntrancePosition() {}

}  // namespace game
