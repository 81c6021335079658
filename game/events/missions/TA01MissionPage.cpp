#include "game/events/missions/TA01MissionPage.hpp"

namespace game {

void TA01MissionPage::RecordMonsterKilled(const std::vector<BattleUnit*>&) {}

void TA01MissionPage::ApplyMonsterKilled() {}

}  // namespace game
