// The entry service's "activity" the TA01 boss challenge and the TA02 bonfire, its boss and its invaders.
#include <string>

#include "backend/EntryService.hpp"

namespace backend {

void EntryService::RegisterEventBosses(const std::string& configDir, const std::string& fixtureDir) {
    (void)configDir;
    (void)fixtureDir;
}

}  // namespace backend
