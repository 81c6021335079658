// The entry service's "activity" "buyStoreItem" of the four timed activities and of the activity centre.
#include <string>

#include "backend/EntryService.hpp"

namespace backend {

void EntryService::RegisterEventStores(const std::string& configDir, const std::string& fixtureDir) {
    (void)configDir;
    (void)fixtureDir;
}

}  // namespace backend
