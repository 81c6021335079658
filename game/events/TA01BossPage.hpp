// The boss page of timed activity 01: the boss team and its attribute context.
#pragma once

#include <memory>

#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterTeam.hpp"

namespace game {

class TA01BossPage {
public:
    static inline std::shared_ptr<AttributeOverrideData> attributeOverrideData;
    // The boss team by slot, as members.
    static inline CharacterTeam bossTeam{};
    static void Reset();
};

}  // namespace game
