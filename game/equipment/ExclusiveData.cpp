/*
 * Turns a gear's level into its effect value and the text that shows it. The level, forced or
 * reached by experience, picks an entry of additionValues. That value then fills the translated
 * term keyed by the gear's name.
 */
#include "game/equipment/ExclusiveData.hpp"

#include <cstddef>

#include "engine/text/Format.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
std::string ExclusiveDataEffectKey(const std::string& gearName) { return gearName + "效果"; }
}  // namespace

int ExclusiveData::level() const {
    if (m_MonsterLevel != -1) return m_MonsterLevel;
    return ConfigLoader::GetExclusiveLevelByExp(exp, rarity);
}

int ExclusiveData::maxLevel() const {
    if (rarity == 5) return 10;
    if (rarity == 4) return 8;
    return 6;
}

// Levels count from 1 and the list from 0: with ten values, level 1 reads index 0, level 10 reads
// index 9, and levels 0 and 11 give 0.
float ExclusiveData::ValueAt(int atLevel) const {
    if (atLevel < 1 || atLevel > static_cast<int>(additionValues.size())) return 0.0f;
    return additionValues[static_cast<std::size_t>(atLevel - 1)];
}

float ExclusiveData::GetAdditionValue(int atLevel) const { return ValueAt(atLevel == 0 ? level() : atLevel); }

std::string ExclusiveData::GetBuffDescription(int atLevel) const {
    return StringExtensions::TranslateFormat(ExclusiveDataEffectKey(name), GetAdditionValue(atLevel));
}

// The preview goes straight to ValueAt, so a previewLevel of 0 gives 0 here and not the current
// level.
std::string ExclusiveData::GetUpgradeDescription(int previewLevel) const {
    const std::string values =
        engine::text::Format("{0}<color=#EECE0C>➤{1}</color>", GetAdditionValue(0), ValueAt(previewLevel));
    return StringExtensions::TranslateFormat(ExclusiveDataEffectKey(name), values);
}

}  // namespace game
