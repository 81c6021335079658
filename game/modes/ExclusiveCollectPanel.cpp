/*
 * Searches the member list of the current game data, and answers false while there is no game
 * data.
 */
#include "game/modes/ExclusiveCollectPanel.hpp"

#include <algorithm>

#include "game/data/GameData.hpp"

namespace game {

bool ExclusiveCollectPanel::CheckMemberCollect(const std::string& uuid) {
    if (!GameData::current) return false;
    const auto& uids = GameData::current->exclusiveCollectData.memberUids;
    return std::find(uids.begin(), uids.end(), uuid) != uids.end();
}

}  // namespace game
