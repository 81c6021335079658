#include "game/events/soa/SOAServerRewardPage.hpp"

namespace game {

// The server missions come with their page; the login only awaits the fetch.
engine::Task<void> SOAServerRewardPage::FetchTopProgressAsync() { co_return; }

}  // namespace game
