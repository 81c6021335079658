// A store slot: an item cell whose pop-up buys the slot's goods. The store's own slots implement the
// purchase and its messages.
#pragma once

#include "game/equipment/ItemGrid.hpp"

namespace game {

class StoreItemGrid : public ItemGrid {
public:
    virtual void Buy() = 0;
};

}  // namespace game
