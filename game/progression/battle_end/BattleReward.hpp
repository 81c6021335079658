// What a battle yields: the rewards of a wave as the backend calculates them, how they add up over a
// battle and how a claimed set reaches the local state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/ItemDataBase.hpp"

namespace game {

enum class BattleRewardType : int {
    金币 = 0,
    训练书 = 1,
    未净化的时空结晶 = 2,
    装备材料 = 3,
    装备 = 4,
    广告券 = 5,
    专家手册 = 6,
    指挥官经验 = 7,
    转职证明 = 8,
    指挥官能量 = 9,
    物资箱 = 10,
    时空能量 = 11,
};
BOOST_DESCRIBE_ENUM(BattleRewardType, 金币, 训练书, 未净化的时空结晶, 装备材料, 装备, 广告券, 专家手册, 指挥官经验,
                    转职证明, 指挥官能量, 物资箱, 时空能量)

// The kind of wave a reward is calculated for; idle rewards are asked elsewhere.
enum class BattleRewardScene : int { 普通战 = 0, 精英战 = 1, Boss战 = 2, 挂机 = 3 };
BOOST_DESCRIBE_ENUM(BattleRewardScene, 普通战, 精英战, Boss战, 挂机)

struct BattleRewardResponse;

struct BattleReward {
    // Merges `otherRewards` into `originRewards`: commander energy is skipped, equipment is appended
    // as its own entry, anything else adds its count to the entry of the same type and item.
    static void Append(std::vector<BattleReward>& originRewards, const std::vector<BattleReward>& otherRewards);
    // Adds claimed rewards to the local state by type, takes in the returned item records and shows
    // "奖励领取成功" whatever the lists held.
    static void ApplyLocal(const BattleRewardResponse& response);
    static void ApplyLocal(const std::vector<BattleReward>& rewards,
                           const std::vector<std::shared_ptr<ItemDataBase>>& itemDatas);

    // The item row's icon for an item (empty without a row), else "Icon_<type name>".
    std::string iconPath() const;
    // The item's name and description (empty without a row), else the type name's translation and
    // that of "<type name>描述".
    std::string GetName() const;
    std::string GetDescription() const;
    BattleReward Clone() const { return *this; }
    bool SameKind(const BattleReward& other) const { return rewardType == other.rewardType && itemId == other.itemId; }

    BattleRewardType rewardType{};
    std::uint64_t count = 0;
    int itemId = 0;
    int rarity = 0;
};
BOOST_DESCRIBE_STRUCT(BattleReward, (), (rewardType, count, itemId, rarity))

struct BattleRewardResponse {
    std::vector<BattleReward> rewards;
    // As the backend now holds them; each names its record type under "$type".
    std::vector<std::shared_ptr<ItemDataBase>> itemDatas;
};
BOOST_DESCRIBE_STRUCT(BattleRewardResponse, (), (rewards, itemDatas))

}  // namespace game
