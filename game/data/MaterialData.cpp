/*
 * Appends a drop hint to the base description of the materials numbered 2 to 5. Other materials,
 * and a rarity without a manufacture level row, keep the base text alone.
 */
#include "game/data/MaterialData.hpp"

#include "game/data/GameDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

std::string MaterialData::GetDescription() const {
    std::string text = ItemDataBase::GetDescription();
    if (materialType < MaterialType::能量石 || materialType > MaterialType::布料) return text;
    std::shared_ptr<ManufactureLevelConfig> row = ConfigLoader::GetManufactureLevelConfig(rarity);
    if (!row) return text;
    // The stage after the one that unlocks the manufacture level of this rarity.
    int chapter = row->unlockChapter == 0 ? 1 : row->unlockChapter;
    // An unlock at chapter 3, level 20 gives stage 21, which is past the limit of 20 and becomes
    // chapter 4, stage 1. An unlock at chapter 0, level 0 gives chapter 1, stage 1.
    int stage = row->unlockLevel + 1;
    if (stage > GameDefine::TOTAL_LEVEL_PER_CHAPTER) {
        chapter += 1;
        stage = 1;
    }
    return text + "\n" + StringExtensions::TranslateFormat("材料掉落对应关卡数", chapter, stage);
}

}  // namespace game
