#include "game/shop/WelfarePageMission.hpp"

namespace game {

// The commander missions and their upload come with the welfare pages; battles only report here.
engine::Event<CommanderMissionType, int, const std::vector<int>&> WelfarePageMission::OnMissionModified;

void WelfarePageMission::ModifyMission(CommanderMissionType type, int value, const std::vector<int>& args) {
    OnMissionModified.Invoke(type, value, args);
}

}  // namespace game
