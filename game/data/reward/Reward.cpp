/*
 * Applies granted rewards to the local player state and finds the icon, name and description a
 * reward is shown with. ApplyLocal sends each row except items through ApplyOne, then adds the
 * full item records that came beside them. The display methods look up a table row when the reward
 * has an id, and otherwise build resource and translation keys from the enum name, so renaming a
 * RewardType value changes those keys.
 */
#include "game/data/reward/Reward.hpp"

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

// "获得" + name + "×" + count, the one form of every gain hint here.
void ShowGainHint(const std::string& name, int count) {
    HintMessagePanel::Show(
        StringExtensions::TranslateFormat("{0}{1}×{2}", StringExtensions::Translate("获得"), name, count),
        HintLevel::Info);
}

// Adds the reward's amount to its target; item rows and vehicles change nothing here.
void ApplyOne(const Reward& reward) {
    const int count = reward.count;
    // The DataBridge adders get false to keep them from hinting, because ApplyLocal decides on the
    // hints itself.
    switch (reward.rewardType) {
        case RewardType::金币:
            DataBridge::AddGold(count, false);
            break;
        case RewardType::雪狐徽章:
            DataBridge::AddSnowFoxBadge(count, false);
            break;
        case RewardType::训练书:
            // Training books and unpurified crystals live in the player state, so without one the
            // amount is dropped.
            if (GameData::current) GameData::current->expBook += count;
            break;
        case RewardType::未净化的时空结晶:
            if (GameData::current) GameData::current->unpurifiedSpaceTimeCrystal += count;
            break;
        case RewardType::指挥官经验:
            DataBridge::commanderExp.SetValue(DataBridge::commanderExp.Value() + count);
            break;
        case RewardType::后勤经验:
            DataBridge::logisticsExp.SetValue(DataBridge::logisticsExp.Value() + count);
            break;
        case RewardType::竞技经验:
            DataBridge::arenaExp.SetValue(DataBridge::arenaExp.Value() + count);
            break;
        case RewardType::时空能量:
            DataBridge::AddSpaceTimeEnergy(count, false);
            break;
        case RewardType::物品:
        case RewardType::车辆:
            break;
    }
}

}  // namespace

// In detail mode each positive gain gets its own hint; otherwise the call ends with a single 领取成功.
// For 100 gold, a 物品 row and one item record of count 2, detail mode shows two hints, ×100 and ×2,
// and the quiet mode one.
void Reward::ApplyLocal(const std::vector<Reward>& rewards, const std::vector<std::shared_ptr<ItemDataBase>>* itemDatas,
                        bool showDetailHint) {
    for (const Reward& reward : rewards) {
        // Items come whole in `itemDatas`; their rows would count them twice.
        if (reward.rewardType == RewardType::物品) continue;
        ApplyOne(reward);
        // A count of 0 or less has already gone through ApplyOne; only its hint is left out.
        if (reward.count > 0 && showDetailHint)
            ShowGainHint(StringExtensions::Translate(EnumName(reward.rewardType)), reward.count);
    }
    if (itemDatas && !itemDatas->empty()) {
        // AddItem stands first in the condition because it does the adding. With the operands
        // swapped, a call without detail hints would add no items.
        for (const std::shared_ptr<ItemDataBase>& item : *itemDatas) {
            // The facade logs a null record and adds nothing.
            if (!DataBridge::AddItem(item, false) || !showDetailHint) continue;
            // Only reached once AddItem has accepted the record, so `item` is not null here.
            ShowGainHint(StringExtensions::Colorful(item->GetName(), RarityItem::GetRarityColor(item->rarity)),
                         item->count);
        }
        // Reported once after the whole batch, so listeners see all the new items together.
        DataBridge::itemDataNotifier.Report();
    }
    if (!showDetailHint) HintMessagePanel::Show(StringExtensions::Translate("领取成功"), HintLevel::Info);
}

std::string Reward::iconPath() const {
    // Tested first because a vehicle's itemId points into the car configs, not the item table.
    if (rewardType == RewardType::车辆) {
        std::shared_ptr<CarConfig> car = CarRefitPage::FindCarConfig(itemId);
        return car ? car->iconPath() : std::string();
    }
    if (itemId == 0) return "Icon_" + EnumName(rewardType);
    std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(itemId);
    return row ? row->iconPath() : std::string();
}

std::string Reward::GetName() const {
    if (itemId != 0) {
        std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(itemId);
        return row ? row->GetName() : std::string();
    }
    return StringExtensions::Translate(EnumName(rewardType));
}

std::string Reward::GetDescription() const {
    if (itemId != 0) {
        std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(itemId);
        return row ? row->GetDescription() : std::string();
    }
    // The key is the enum name plus a suffix, such as 金币描述, the same form CurrencyItem uses.
    return StringExtensions::Translate(EnumName(rewardType) + "描述");
}

}  // namespace game
