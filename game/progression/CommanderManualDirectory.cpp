#include "game/progression/CommanderManualDirectory.hpp"

#include <algorithm>

#include "game/data/GameData.hpp"
#include "game/progression/hub/UnlockManager.hpp"

namespace game {

bool CommanderManualDirectory::CheckRedDot() {
    const GameData* data = GameData::current.get();
    if (!data || UnlockManager::CheckIsLocked(UnlockType::指挥官手册)) return false;
    const std::vector<int>& received = data->flags.CMReceivedRewards;
    const int end = std::min(MAX_REWARD_CHAPTER, data->topChapterWithTimeline());
    for (int chapter = 0; chapter < end; ++chapter)
        if (std::find(received.begin(), received.end(), chapter) == received.end()) return true;
    return false;
}

}  // namespace game
