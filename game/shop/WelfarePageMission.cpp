#include "game/shop/WelfarePageMission.hpp"

namespace game {

// The commander missions and their upload come with the welfare pages; battles only report here.
void WelfarePageMission::ModifyMission(CommanderMissionType, int, const std::vector<int>&) {}

}  // namespace game
