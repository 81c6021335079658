// The rows of the event stores and of the event packages, one table per record type.
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

// A goods row of a timed activity's store; `limitCount` below 1: no limit for the event.
struct TA01StoreConfig {
    int index = 0;  // key of its bought count and the value a purchase sends
    Reward goods;
    int price = 0;  // currency items per purchase
    int limitCount = 0;
};
BOOST_DESCRIBE_STRUCT(TA01StoreConfig, (), (index, goods, price, limitCount))
struct TA02StoreConfig : TA01StoreConfig {};
BOOST_DESCRIBE_STRUCT(TA02StoreConfig, (TA01StoreConfig), ())
struct TA03StoreConfig : TA01StoreConfig {};
BOOST_DESCRIBE_STRUCT(TA03StoreConfig, (TA01StoreConfig), ())
struct TA04StoreConfig : TA01StoreConfig {};
BOOST_DESCRIBE_STRUCT(TA04StoreConfig, (TA01StoreConfig), ())

// A centre row holds alternatives; the period's choice names the one on offer. `index` is the
// row's 1-based position in the choices.
struct ActivityCenterStoreConfig {
    int index = 0;
    std::vector<Reward> goods;
    int price = 0;
    int limitCount = 0;
};
BOOST_DESCRIBE_STRUCT(ActivityCenterStoreConfig, (), (index, goods, price, limitCount))

// An event package: its contents and the product whose price text is shown.
struct SOAPackageConfig {
    int index = 0;  // key of its bought count
    std::string name;  // name key
    std::string purchaseId;
    std::vector<Reward> goods;
    int limitCount = 0;  // 0 or less: unlimited
};
BOOST_DESCRIBE_STRUCT(SOAPackageConfig, (), (index, name, purchaseId, goods, limitCount))
struct TA02PackageConfig : SOAPackageConfig {
    bool isDaily = false;  // the limit is a daily one
};
BOOST_DESCRIBE_STRUCT(TA02PackageConfig, (SOAPackageConfig), (isDaily))
struct TA03PackageConfig : TA02PackageConfig {};
BOOST_DESCRIBE_STRUCT(TA03PackageConfig, (TA02PackageConfig), ())
struct TA04PackageConfig : TA02PackageConfig {};
BOOST_DESCRIBE_STRUCT(TA04PackageConfig, (TA02PackageConfig), ())
struct TA01PackageConfig : TA02PackageConfig {
    int price = 0;  // not read by the cell
};
BOOST_DESCRIBE_STRUCT(TA01PackageConfig, (TA02PackageConfig), (price))

}  // namespace game
