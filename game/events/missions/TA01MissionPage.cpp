#include "game/events/missions/TA01MissionPage.hpp"

namespace game {

void TA01MissionPage::RecordMonsterKilled(const std::vector<BattleUnit*>&) {}

void TA01MissionPage::ApplyMonsterKilled() {}

void TA01MissionPage::ModifyMission(TA01MissionType, const std::vector<int>&) {}

}  // namespace game
