/*
 * Holds the current player's state and prepares a record once it has been read from JSON. The
 * reader's hook drops null records and links worn equipment to its members; LoadCurrent then
 * publishes a record and hands it to the facade.
 */
#include "game/data/GameData.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/data/DataBridge.hpp"
#include "game/net/TcbUtil.hpp"

namespace game {

std::shared_ptr<GameData> GameData::current;

namespace {
// Each world starts before login.
const engine::ResetHook s_GameDataReset{"GameData", [] { GameData::current.reset(); }};
}  // namespace

void GameData::LoadCurrent(std::shared_ptr<GameData> gameData) {
    current = std::move(gameData);
    // Loading null clears the state without calling the facade.
    if (current) DataBridge::Init(current);
}

bool GameData::isSelf() const { return uid == TcbUtil::userData.uid; }

void GameData::OnDeserialized(const engine::json::Options&) {
    // Nulls go first, so later walks over members and items need not expect them.
    std::size_t dropped = std::erase(characterDatas, nullptr);
    for (auto& [type, items] : itemDataDict) dropped += std::erase(items, nullptr);
    // The members are held by shared pointers only now, so their items can name them as owner.
    for (auto& member : characterDatas)
        if (member) member->RefreshEquipmentOwners();
    if (dropped > 0)
        engine::Log::Error("game data of " + uid + ": " + std::to_string(dropped) + " null records dropped");
}

int GameData::currentTimelineLevel() const {
    // A lookup with find leaves the map unchanged when the timeline has no entry.
    auto it = timelineLevelDict.find(currentTimeline);
    return it == timelineLevelDict.end() ? 0 : it->second;
}

int GameData::topTimelineLevel() const {
    auto it = timelineTopLevelDict.find(currentTimeline);
    return it == timelineTopLevelDict.end() ? 0 : it->second;
}

}  // namespace game
