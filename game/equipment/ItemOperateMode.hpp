// The context in which an item cell opens an item or equipment pop-up.
#pragma once

namespace game {

enum class ItemOperateMode : int {
    ShowOnly = 0,     // display only
    Warehouse = 1,    // the player's own stock: use, sale, the owned equipment's actions
    Store = 2,        // a store slot: the buy button
    Manufacture = 3,  // a freshly manufactured equipment
    Upgrade = 4,      // an equipment with the preview of its next rank
    Select = 5,       // a count picked on the slider, handed to a callback
};

}  // namespace game
