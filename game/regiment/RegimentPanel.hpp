// The regiment panels: the regiment's battle-line monsters and the one being challenged.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/regiment/RegimentData.hpp"

namespace game {

struct RegimentBattlelineMonsterBuff {
    AttributeType type{};
    float value = 0;
};
BOOST_DESCRIBE_STRUCT(RegimentBattlelineMonsterBuff, (), (type, value))

struct RegimentBattlelineMonsterInfo {
    int id = 0;
    RegimentBattlelineMonsterBuff buff;
};
BOOST_DESCRIBE_STRUCT(RegimentBattlelineMonsterInfo, (), (id, buff))

struct RegimentInfo {
    std::vector<RegimentBattlelineMonsterInfo> battlelineMonsterInfos;
};
BOOST_DESCRIBE_STRUCT(RegimentInfo, (), (battlelineMonsterInfos))

class RegimentPanel {
public:
    static RegimentInfo regimentInfo;
    // Fetches the player's regiment and its members; started at game entry.
    static engine::Task<void> FetchRegimentInfoAsync(bool forceFetch);
    // The player's own regiment record.
    static RegimentData selfRegimentData;
    // Sign-in and affairs are not kept here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

class RegimentBattlelinePanel {
public:
    static int currentMonsterIndex;  // the battle-line monster being challenged
    // Snow-fox badges a challenge costs: the first is free, then 50 per challenge made.
    static int GetCostByChallengeCount(int count) { return count < 1 ? 0 : count * 50; }
    // Monster id of the battle line's current monster.
    static inline int currentMonsterId = 0;
    // The battle-line waves (level, rarity, attribute rate), shared: a battle fills their positions.
    static inline std::vector<MonsterSpawnConfig> spawnConfigs;
};

}  // namespace game
