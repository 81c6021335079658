/*
 * Adds up battle rewards, books claimed ones into the local state and gives a reward its icon and
 * texts. Append merges one list into a running total, while ApplyLocal books a claimed list type
 * by type and then takes in the item records that came with it. For the icon and texts an itemId
 * of 0 means that the type's name is used; another id is looked up in the item config.
 */
#include "game/progression/battle_end/BattleReward.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

// The 32-bit counters saturate: a count sent as a 64-bit value must not wrap them.
int SaturatedAdd(int value, std::uint64_t count) {
    // For a value of 2147483600 and a count of 100 the room is 47, and the sum stops at
    // 2147483647. Taking a negative value as 0 keeps the subtraction itself from overflowing, and
    // the count is cut to the room before the cast, so it fits an int.
    const auto room = static_cast<std::uint64_t>(std::numeric_limits<int>::max() - std::max(value, 0));
    return value + static_cast<int>(std::min(count, room));
}

void ApplyOne(const BattleReward& reward) {
    const std::uint64_t count = reward.count;
    // Game data may be absent: the counters written straight into it are then skipped, while gold
    // and commander experience go through the bridge regardless.
    GameData* data = GameData::current.get();
    switch (reward.rewardType) {
        case BattleRewardType::金币:
            DataBridge::AddGold(BigInteger(count), false);
            break;
        case BattleRewardType::训练书:
            if (data) data->expBook += BigInteger(count);
            break;
        case BattleRewardType::未净化的时空结晶:
            if (data) data->unpurifiedSpaceTimeCrystal = SaturatedAdd(data->unpurifiedSpaceTimeCrystal, count);
            break;
        case BattleRewardType::指挥官经验:
            DataBridge::commanderExp.SetValue(SaturatedAdd(DataBridge::commanderExp.Value(), count));
            break;
        // Items (materials, equipment, tickets, manuals, certificates, boxes) come whole in the item
        // records, space-time energy with the next data load; commander energy is taken in battle.
        default:
            break;
    }
}

}  // namespace

// The two lists must be different vectors, since appending may move the elements that the loop is
// walking.
void BattleReward::Append(std::vector<BattleReward>& originRewards, const std::vector<BattleReward>& otherRewards) {
    for (const BattleReward& reward : otherRewards) {
        if (reward.rewardType == BattleRewardType::指挥官能量) continue;
        if (reward.rewardType != BattleRewardType::装备) {
            // Rarity is not compared, so a merged entry keeps the rarity of the one already there.
            // Gold 100 and gold 50 become one entry of 150.
            auto same = std::find_if(originRewards.begin(), originRewards.end(),
                                     [&](const BattleReward& origin) { return origin.SameKind(reward); });
            if (same != originRewards.end()) {
                // The sum stops at the 64-bit maximum and does not wrap round to a small count.
                const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - same->count;
                same->count += std::min(reward.count, room);
                continue;
            }
        }
        originRewards.push_back(reward);
    }
}

void BattleReward::ApplyLocal(const BattleRewardResponse& response) {
    ApplyLocal(response.rewards, response.itemDatas);
}

void BattleReward::ApplyLocal(const std::vector<BattleReward>& rewards,
                              const std::vector<std::shared_ptr<ItemDataBase>>& itemDatas) {
    for (const BattleReward& reward : rewards) ApplyOne(reward);
    if (!itemDatas.empty()) {
        for (const std::shared_ptr<ItemDataBase>& item : itemDatas) DataBridge::AddItem(item, false);
        // One report follows the whole loop, so its listeners find all the records in place.
        DataBridge::itemDataNotifier.Report();
    }
    HintMessagePanel::Show(StringExtensions::Translate("奖励领取成功"), HintLevel::Info);
}

std::string BattleReward::iconPath() const {
    // Gold without an item id gives "Icon_金币"; its name and description use the keys "金币" and
    // "金币描述".
    if (itemId == 0) return "Icon_" + EnumName(rewardType);
    std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(itemId);
    return row ? row->iconPath() : std::string();
}

std::string BattleReward::GetName() const {
    if (itemId == 0) return StringExtensions::Translate(EnumName(rewardType));
    std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(itemId);
    return row ? row->GetName() : std::string();
}

std::string BattleReward::GetDescription() const {
    if (itemId == 0) return StringExtensions::Translate(EnumName(rewardType) + "描述");
    std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(itemId);
    return row ? row->GetDescription() : std::string();
}

}  // namespace game
