// The entry service's "activity" "soa": the hire project's and the server-wide missions.
#include <string>

#include "backend/EntryService.hpp"

namespace backend {

void EntryService::RegisterSOAMissions(const std::string& configDir, const std::string& fixtureDir) {
    (void)configDir;
    (void)fixtureDir;
}

}  // namespace backend
