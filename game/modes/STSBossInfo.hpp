// The state of the current space-time storm boss.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"

namespace game {

// The week's bonus of the boss, through the attribute-bonus table.
struct STSBossBuff {
    AttributeType type{};
    float value = 0;
};
BOOST_DESCRIBE_STRUCT(STSBossBuff, (), (type, value))

struct STSBossInfo {
    int aliveDays = 0;
    int deadCount = 0;
    std::vector<std::uint64_t> maxHps;      // by red slot
    std::vector<std::uint64_t> currentHps;  // by red slot: the damage of earlier challenges stays
    STSBossBuff weeklyBossBuff;
    // The boss's wave; set by the storm feature, never read from the reply.
    std::shared_ptr<MonsterSpawnConfig> spawnConfig;
};
BOOST_DESCRIBE_STRUCT(STSBossInfo, (), (aliveDays, deadCount, maxHps, currentHps, weeklyBossBuff))

}  // namespace game
