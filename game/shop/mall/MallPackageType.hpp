// The kinds of mall packages and how one is claimed; the values are given by the mall tables.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

// The value names are also the keys of the group titles.
enum class MallPackageType : int { 每日礼包 = 1, 每周礼包 = 2, 每月礼包 = 3, 新兵礼包 = 4 };
BOOST_DESCRIBE_ENUM(MallPackageType, 每日礼包, 每周礼包, 每月礼包, 新兵礼包)

enum class MallPackagePurchaseMethod : int { 免费 = 0, 广告 = 1 };
BOOST_DESCRIBE_ENUM(MallPackagePurchaseMethod, 免费, 广告)

}  // namespace game
