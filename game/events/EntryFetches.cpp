#include "game/events/EntryFetches.hpp"

namespace game {

// The event records are held empty until the event features read them.
engine::Task<void> SOAServerRewardPage::FetchTopProgressAsync() { co_return; }
engine::Task<void> ActivityCenterPanel::FetchGameTypeAsync() { co_return; }

}  // namespace game
