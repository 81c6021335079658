#include "game/events/soa/SOAServerRewardPage.hpp"

#include "game/data/GameData.hpp"

namespace game {

// The server missions come with their page; the login only awaits the fetch.
engine::Task<void> SOAServerRewardPage::FetchTopProgressAsync() { co_return; }

std::int64_t SOAServerRewardPage::GetSelfProgress(SOAServerMissionType missionType) {
    if (!GameData::current) return 0;
    const GameData& data = *GameData::current;
    switch (missionType) {
    case SOAServerMissionType::深度探测:
        return data.topChapter;
    case SOAServerMissionType::全力一击:
        return static_cast<std::int64_t>(data.statData.maxSTSDamage / 1'000'000);
    case SOAServerMissionType::冰冻三尺: {
        auto it = data.flags.edgeZoneProgressDict.find(EdgeZoneType::极寒区域);
        return it == data.flags.edgeZoneProgressDict.end() || it->second.empty() ? 0 : it->second.front() - 1;
    }
    case SOAServerMissionType::时空穿越:
        return data.spaceTimeLevel;
    }
    return 0;
}

}  // namespace game
