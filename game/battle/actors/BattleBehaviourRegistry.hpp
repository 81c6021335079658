// The behaviour classes of the nine base careers.
#pragma once

#include <memory>

#include "game/data/config/Career.hpp"

namespace game {

class BattleBehaviourBase;

class BattleBehaviourRegistry {
public:
    // A new behaviour of the base career's class. Throws std::invalid_argument for any other career.
    static std::unique_ptr<BattleBehaviourBase> Create(Career baseCareer);
};

}  // namespace game
