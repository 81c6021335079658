// The kinds of mall packages; the values are given by the mall tables.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class MallPackageType : int { 每日礼包 = 1, 每周礼包 = 2, 每月礼包 = 3 };
BOOST_DESCRIBE_ENUM(MallPackageType, 每日礼包, 每周礼包, 每月礼包)

}  // namespace game
