#include "game/data/reward/Reward.hpp"

#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/CarRefitPage.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

std::string Reward::iconPath() const {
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
    return StringExtensions::TranslateFormat("{0}描述", EnumName(rewardType));
}

}  // namespace game
