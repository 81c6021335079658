/*
 * Builds the translated skill and addition texts of a car row and derives its bonus factor from
 * the rarity.
 */
#include "game/driving/game/CarConfig.hpp"

#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

std::string CarConfig::GetSkillDescription() const {
    if (skill == NO_SKILL) return StringExtensions::Translate("无");
    // The enumerator's name is part of the key, so renaming one changes the lookup: 特殊能力1 gives
    // "车辆特殊能力1".
    return StringExtensions::Translate("车辆" + EnumName(skill));
}

std::string CarConfig::GetAdditionDescription() const {
    if (addition == NO_ADDITION) return StringExtensions::Translate("无");
    return StringExtensions::TranslateFormat(EnumName(addition), additionParam);
}

float CarConfig::attributeRate() const {
    if (rarity == 4) return 1.2f;
    if (rarity >= 5) return 2.0f;
    return 1.0f;
}

}  // namespace game
