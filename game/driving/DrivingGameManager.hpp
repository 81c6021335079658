// The driving game's manager: what the battle reads of the special event being driven.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

// A battle point of the driving map; its index keys the stored monster hit points.
class BattlePointComponent : public engine::Component {
public:
    int index = 0;
};

class DrivingGameManager {
public:
    // The battle point being fought; null outside a special-event battle.
    static inline engine::Ref<BattlePointComponent> battlePointComponent;
};

}  // namespace game
