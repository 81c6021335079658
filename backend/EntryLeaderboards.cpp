// The entry service's "activity" the TA02 and SOA leaderboards and ranking rewards, and the SOA rebates.
#include <string>

#include "backend/EntryService.hpp"

namespace backend {

void EntryService::RegisterLeaderboards(const std::string& configDir, const std::string& fixtureDir) {
    (void)configDir;
    (void)fixtureDir;
}

}  // namespace backend
