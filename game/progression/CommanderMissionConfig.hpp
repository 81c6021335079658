// One commander mission of the welfare event: its day, what it counts, its target and rewards.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"
#include "game/shop/WelfarePageMission.hpp"

namespace game {

struct CommanderMissionConfig {
    // The mission points one claimed mission adds, whatever the row's `point` says.
    static constexpr int MISSION_POINT_REWARD = 10;

    // The key of a mission's stored progress in CMAData::progressDict.
    static int CalculateKey(CommanderMissionType missionType, const std::vector<int>& args) {
        return (args.empty() ? 0 : args[0]) + static_cast<int>(missionType) * 1000 + 1000;
    }
    int key() const { return CalculateKey(type, {param}); }
    // The id of the mission in CMAData::missionReceivedIds.
    int CalculateID() const { return static_cast<int>(type) * 1'000'000 + param * 1000 + progress + 1'000'000; }

    int day = 0;  // from 1
    CommanderMissionType type{};
    int param = 0;     // type 0: the chapter; else a sub-key of the progress, shown in the title
    int progress = 0;  // type 0: the level in chapter `param`; else the amount
    std::vector<Reward> rewards;
    int point = 0;  // read by no operation of the client
};
BOOST_DESCRIBE_STRUCT(CommanderMissionConfig, (), (day, type, param, progress, rewards, point))

}  // namespace game
