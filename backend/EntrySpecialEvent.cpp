// The entry service's "battle" "specialEventStartRepeatMode" and "uploadSpecialEventData": the special event's run state.
#include <string>

#include "backend/EntryService.hpp"

namespace backend {

void EntryService::RegisterSpecialEvent(const std::string& configDir, const std::string& fixtureDir) {
    (void)configDir;
    (void)fixtureDir;
}

}  // namespace backend
