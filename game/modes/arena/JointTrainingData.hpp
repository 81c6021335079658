// The player's joint-training record (GameData::jointTrainingData) and the challenge records.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/modes/arena/ArenaPlayerData.hpp"

namespace game {

struct ArenaChallengeRecord {
    Proto::UserInfo userInfo;   // the other player
    bool isWin = false;         // for the player
    bool isChallenged = false;  // the other player was the challenger
    int oldPoint = 0;
    int newPoint = 0;
    int arenaExp = 0;  // the other player's
};
BOOST_DESCRIBE_STRUCT(ArenaChallengeRecord, (), (userInfo, isWin, isChallenged, oldPoint, newPoint, arenaExp))

// The answer of "fetchChallengeRecord".
struct ArenaChallengeRecordResponse {
    std::vector<ArenaChallengeRecord> challengeRecords;
    bool isChallenged = false;
    int point = 0;
};
BOOST_DESCRIBE_STRUCT(ArenaChallengeRecordResponse, (), (challengeRecords, isChallenged, point))

struct JointTrainingData {
    int refreshCount = 0;    // manual opponent refreshes today
    int challengeCount = 0;  // challenges started today
    std::vector<ArenaPlayerData> opponents;  // in server order; the index is the one sent
    int point = ArenaPlayerData::INITIAL_POINT;
    std::vector<ArenaChallengeRecord> challengeRecords;
    bool isChallenged = false;  // challenged by others since the records were last viewed
};
BOOST_DESCRIBE_STRUCT(JointTrainingData, (),
                      (refreshCount, challengeCount, opponents, point, challengeRecords, isChallenged))

}  // namespace game
