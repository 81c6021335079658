// The entry service's "activity" "center": the period's game, its data and its finished challenges.
#include <string>

#include "backend/EntryService.hpp"

namespace backend {

void EntryService::RegisterActivityCenter(const std::string& configDir, const std::string& fixtureDir) {
    (void)configDir;
    (void)fixtureDir;
}

}  // namespace backend
