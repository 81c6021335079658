// The records of the event leaderboards: the ranked players of the TA02 and server-opening boards
// and the rows of their ranking reward tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/json/DateTimeJson.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/events/soa/SOAServerMissionType.hpp"
#include "game/net/push/ProtoMessages.hpp"

namespace game {

// The ranks of one reward tier, x to y; y = -1 is x and every rank after it. In the tables it is
// the object {"x": first, "y": last}.
struct RankingRange {
    int x = 0;
    int y = 0;
    bool Holds(int ranking) const { return x <= ranking && (y == -1 || ranking <= y); }
};
BOOST_DESCRIBE_STRUCT(RankingRange, (), (x, y))

struct TA02RankingRewardConfig {
    RankingRange rankingRange;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(TA02RankingRewardConfig, (), (rankingRange, rewards))

struct SOARankingRewardConfig {
    RankingRange rankingRange;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(SOARankingRewardConfig, (), (rankingRange, rewards))

// The rewards of the first row holding `ranking`; no row holding it gives the last row's (rank 0,
// not ranked, shows the lowest tier). An empty table gives none, and says so in the log.
template <class Config>
std::vector<Reward> RankingRewardsOf(const std::vector<std::shared_ptr<Config>>& table, int ranking, const char* tableName);

struct TA02LeaderboardPlayerData {
    Proto::UserInfo userInfo;
    int level = 0;
    int ranking = 0;
    int maxWave = 0;
    CharacterTeam team{};  // six slots, null where empty
    // That player's attribute context; a fresh one without overrides when the record has none.
    std::shared_ptr<AttributeOverrideData> attributeOverrideData = std::make_shared<AttributeOverrideData>();

    std::string GetRankingString() const;
};
BOOST_DESCRIBE_STRUCT(TA02LeaderboardPlayerData, (), (userInfo, level, ranking, maxWave, team, attributeOverrideData))

struct SOALeaderboardPlayerData {
    Proto::UserInfo userInfo;
    int level = 0;
    SOAServerMissionType missionType{};
    int ranking = 0;
    std::uint64_t progress = 0;
    engine::text::DateTime reachTime{};  // the minimum value: none
    CharacterTeam team{};
    std::shared_ptr<AttributeOverrideData> attributeOverrideData = std::make_shared<AttributeOverrideData>();

    std::string GetRankingString() const;
};
BOOST_DESCRIBE_STRUCT(SOALeaderboardPlayerData, (), (userInfo, level, missionType, ranking, progress, reachTime, team,
                                                        attributeOverrideData))

}  // namespace game
