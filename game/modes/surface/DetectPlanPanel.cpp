#include "game/modes/surface/DetectPlanPanel.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace game {

engine::Task<void> DetectPlanPanel::ReceiveRewardsAsync(bool showRewardPanel) {
    engine::Log::Info(std::string("detect plan: reward rows are not claimed yet, reward panel ") + (showRewardPanel ? "on" : "off"));
    co_return;
}

}  // namespace game
