// The entry service's "activity" "ta04" travel platform (daily battle, friend list, support) and "ta03" "fetchMapId".
#include <string>

#include "backend/EntryService.hpp"

namespace backend {

void EntryService::RegisterTravel(const std::string& configDir, const std::string& fixtureDir) {
    (void)configDir;
    (void)fixtureDir;
}

}  // namespace backend
