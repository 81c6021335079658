#include "game/events/minigames/ActivityCenterPanel.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace game {

// The centre's games come with its panel; the login only awaits the fetch.
engine::Task<void> ActivityCenterPanel::FetchGameTypeAsync() { co_return; }

void ActivityCenterPanel::FinishChallenge(int point) {
    lastFinishedPoint = point;
    engine::Log::Info("activity centre: challenge finished with " + std::to_string(point) + " points");
}

}  // namespace game
