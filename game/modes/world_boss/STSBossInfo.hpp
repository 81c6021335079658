// The state of the current space-time storm boss, shared by every player of a server.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/Career.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/net/MongoDBDateTimeConverter.hpp"
#include "game/net/push/ProtoMessages.hpp"

namespace game {

// The week's bonus of the boss, through the attribute-bonus table.
struct STSBossBuff {
    AttributeType type{};
    float value = 0;  // percent
};
BOOST_DESCRIBE_STRUCT(STSBossBuff, (), (type, value))

struct STSBossInfo {
    static constexpr int PART_COUNT = 6;

    int bossIndex = 0;  // which boss model shows
    // The boss's wave, spawned by the storm battle.
    std::shared_ptr<MonsterSpawnConfig> spawnConfig;
    std::vector<std::uint64_t> maxHps = std::vector<std::uint64_t>(PART_COUNT);      // by boss part
    std::vector<std::uint64_t> currentHps = std::vector<std::uint64_t>(PART_COUNT);  // by boss part
    int aliveDays = 0;
    int deadCount = 0;  // shown as the boss's level
    std::vector<Proto::STSDamageInfo> damageInfos;  // the recent log
    DateTimeOffset reviveTime{};
    std::vector<Career> weeklyBonusCareers;
    STSBossBuff weeklyBossBuff;
};
BOOST_DESCRIBE_STRUCT(STSBossInfo, (),
                      (bossIndex, spawnConfig, maxHps, currentHps, aliveDays, deadCount, damageInfos, reviveTime,
                       weeklyBonusCareers, weeklyBossBuff))

// The player's place on the damage board.
struct STSRankInfo {
    int ranking = 0;
    std::uint64_t damage = 0;
};
BOOST_DESCRIBE_STRUCT(STSRankInfo, (), (ranking, damage))

}  // namespace game
