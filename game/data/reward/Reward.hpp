// What a player gets: a currency, an experience, an item or a vehicle, with an amount; and how a
// confirmed grant reaches the local state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/config/IDescriptor.hpp"

namespace game {

struct ItemDataBase;

// The value names are also the name keys of the currencies.
enum class RewardType : int {
    金币 = 0,
    雪狐徽章 = 1,
    训练书 = 2,
    未净化的时空结晶 = 3,
    物品 = 4,
    指挥官经验 = 5,
    后勤经验 = 6,
    竞技经验 = 7,
    车辆 = 8,
    时空能量 = 9,
};
BOOST_DESCRIBE_ENUM(RewardType, 金币, 雪狐徽章, 训练书, 未净化的时空结晶, 物品, 指挥官经验, 后勤经验, 竞技经验, 车辆,
                    时空能量)

struct Reward : IDescriptor {
    // Applies backend-confirmed rewards to the local state. Item rows are skipped: the items come
    // whole in `itemDatas`. Vehicles are recorded by the car information panel when the popup closes.
    static void ApplyLocal(const std::vector<Reward>& rewards,
                           const std::vector<std::shared_ptr<ItemDataBase>>* itemDatas, bool showDetailHint);

    // A vehicle's car icon; "Icon_<type name>" for a currency; else the item row's icon, empty without a row.
    std::string iconPath() const;
    std::string GetName() const override;
    std::string GetDescription() const override;

    RewardType rewardType{};
    int itemId = 0;  // item or vehicle id; 0 for currencies
    int rarity = 0;
    int count = 1;
};
BOOST_DESCRIBE_STRUCT(Reward, (), (rewardType, itemId, rarity, count))

}  // namespace game
