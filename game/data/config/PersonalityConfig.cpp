/*
 * Builds the icon path, name and description of a personality from its enum values and bonus
 * numbers.
 */
#include "game/data/config/PersonalityConfig.hpp"

#include "engine/text/Format.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr int RARE_PERSONALITY_RARITY = 5;
}  // namespace

// Uses the raw enum name, not the translation, so the path is the same in any language. Once built
// it ignores later changes to `personality`, and the reference must not outlive the row.
const std::string& PersonalityConfig::iconPath() const {
    if (!m_IconPath) m_IconPath = "个性_" + EnumName(personality);
    return *m_IconPath;
}

std::string PersonalityConfig::GetName() const { return StringExtensions::Translate(EnumName(personality)); }

std::string PersonalityConfig::GetDescription() const {
    const std::string type = StringExtensions::Translate(EnumName(additionType));
    const std::string type2 = StringExtensions::Translate(EnumName(additionType2));
    // Rarity 4 gives two lines, rarity 5 gives three.
    if (rarity < RARE_PERSONALITY_RARITY)
        return engine::text::Format("{0}+{1}%\n{2}+{3}%", type, additionValue, type2, additionValue2);
    return engine::text::Format("{0}+{1}%\n{2}+{3}%\n{4}", type, additionValue, type2, additionValue2,
                                StringExtensions::Translate("稀有角色个性在阵容加成中计数+1"));
}

}  // namespace game
