#include "game/regiment/RegimentPanel.hpp"

namespace game {

// The regiment record is held empty until the regiment features read it.
engine::Task<void> RegimentPanel::FetchRegimentInfoAsync(bool) { co_return; }

}  // namespace game
