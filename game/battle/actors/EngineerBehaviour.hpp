// The behaviour of the 工程兵 line, an anger career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_工程兵 : public BB_AngerBase {
public:
    // Devices the engineer deploys: its career addition level, 0 to 3.
    int entityCount() const;
};

}  // namespace game
