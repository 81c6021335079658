#include "game/events/minigames/ActivityCenterPanel.hpp"

namespace game {

// The centre's games come with its panel; the login only awaits the fetch.
engine::Task<void> ActivityCenterPanel::FetchGameTypeAsync() { co_return; }

}  // namespace game
