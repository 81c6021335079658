#include "game/data/GameData.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/net/TcbUtil.hpp"

namespace game {

namespace {
// Each test world starts before login.
struct ResetCurrent final : engine::FrameSystem {
    ResetCurrent() { engine::Engine::AddSystem(this); }
    void OnReset() override { GameData::current.reset(); }
};
}  // namespace

std::shared_ptr<GameData> GameData::current;

void GameData::LoadCurrent(std::shared_ptr<GameData> gameData) {
    static ResetCurrent hook;
    current = std::move(gameData);
}

bool GameData::isSelf() const { return uid == TcbUtil::userData.uid; }

void GameData::OnDeserialized(const engine::json::Options&) {
    std::size_t dropped = std::erase(characterDatas, nullptr);
    for (auto& [type, items] : itemDataDict) dropped += std::erase(items, nullptr);
    if (dropped > 0)
        engine::Log::Error("game data of " + uid + ": " + std::to_string(dropped) + " null records dropped");
}

int GameData::currentTimelineLevel() const {
    auto it = timelineLevelDict.find(currentTimeline);
    return it == timelineLevelDict.end() ? 0 : it->second;
}

int GameData::topTimelineLevel() const {
    auto it = timelineTopLevelDict.find(currentTimeline);
    return it == timelineTopLevelDict.end() ? 0 : it->second;
}

}  // namespace game
