// The six equipment slots of a member, by index.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class EquipmentPosition : int { 主手武器 = 0, 副手武器 = 1, 头盔 = 2, 护甲 = 3, 配饰 = 4, 专属 = 5 };
BOOST_DESCRIBE_ENUM(EquipmentPosition, 主手武器, 副手武器, 头盔, 护甲, 配饰, 专属)

}  // namespace game
