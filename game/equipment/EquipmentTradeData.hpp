// The equipment trade record (GameData.equipmentTradeData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct EquipmentTradeData {};
BOOST_DESCRIBE_STRUCT(EquipmentTradeData, (), ())

}  // namespace game
