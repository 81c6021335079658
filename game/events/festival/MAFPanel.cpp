#include "game/events/festival/MAFPanel.hpp"

#include "game/data/GameData.hpp"
#include "game/events/core/MAFEntry.hpp"
#include "game/events/festival/MAFSharePanel.hpp"

namespace game {

bool MAFPanel::CheckRedDot() { return MAFEntry::isInProgress() && MAFSharePanel::CheckRedDot(); }

bool MAFSharePanel::CheckRedDot() { return GameData::current && !GameData::current->MAFData.receiveDatas.empty(); }

}  // namespace game
