#include "game/modes/EliteBountyPanel.hpp"

namespace game {

// The bounty record is held empty until the bounty feature reads it.
engine::Task<void> EliteBountyPanel::FetchDataAsync() { co_return; }

}  // namespace game
