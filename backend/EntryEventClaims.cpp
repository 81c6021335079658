// The entry service's "activity" "finishMission" and "signIn" of the four timed activities.
#include <string>

#include "backend/EntryService.hpp"

namespace backend {

void EntryService::RegisterEventClaims(const std::string& configDir, const std::string& fixtureDir) {
    (void)configDir;
    (void)fixtureDir;
}

}  // namespace backend
