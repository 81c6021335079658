#include "game/events/soa/SOARebatePage.hpp"

#include "game/events/core/SOAEntry.hpp"

namespace game {

bool SOARebatePage::isInProgress() {
    return EventTime::Now() < SOAEntry::duration().startTime + engine::text::TimeSpan(SOAEntry::BT_RECHARGE_PAGE_DAYS, 0, 0, 0);
}

}  // namespace game
