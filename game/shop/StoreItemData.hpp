// A goods row of the store pages (GameData.storeItems, MRDItems, arenaStoreItems).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct StoreItemData {};
BOOST_DESCRIBE_STRUCT(StoreItemData, (), ())

}  // namespace game
