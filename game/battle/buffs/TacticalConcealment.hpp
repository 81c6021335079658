// 战术隐蔽: tactical concealment; at the end of each of its holder's turns it heals the holder.
#pragma once

#include "game/battle/buffs/BuffBase.hpp"

namespace game {

class 战术隐蔽 : public BuffBase {
public:
    static constexpr int RAISED_MEMBER_ID = 61001;

    战术隐蔽(bool isStackable, int limit) : BuffBase(BuffType::战术隐蔽, isStackable, limit) {}
    // Fire-and-forget heal of the holder by the value, raised by the exclusive gear of member 61001.
    void DoRecover();

    // The unit that gave the buff and heals through it; the holder when none is set.
    BattleUnit* source = nullptr;
};

}  // namespace game
