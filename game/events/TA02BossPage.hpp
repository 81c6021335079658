// The boss page of timed activity 02: the attribute context and the waves of its boss.
#pragma once

#include <array>
#include <memory>

#include "game/data/AttributeOverrideData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"

namespace game {

class TA02BossPage {
public:
    static inline std::shared_ptr<AttributeOverrideData> attributeOverrideData;
    // The monster ids the page puts on the six red slots of every wave (0 = empty slot).
    static inline std::array<int, GameDefine::MAX_BATTLE_UNIT_COUNT> waveMonsterIds{};
    // The page's one shared spawn config, refilled for `wave`: level 8 x wave + 142.
    static const MonsterSpawnConfig& GenerateSpawnConfig(int wave);
    static void Reset();
};

}  // namespace game
