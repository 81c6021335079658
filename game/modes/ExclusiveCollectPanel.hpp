// The exclusive collection of the edge zone; so far what the roster asks of it.
#pragma once

#include <string>

namespace game {

class ExclusiveCollectPanel {
public:
    // The member is among those sent out on the collection, whether or not a run is going.
    static bool CheckMemberCollect(const std::string& uuid);
};

}  // namespace game
