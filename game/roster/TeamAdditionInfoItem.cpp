/*
 * Builds and fills one row of the bonus panel for a type and a level. SetData drives everything:
 * it sets the name, lights the icons up to the level, and takes the text from DescriptionText,
 * which reads the configuration tables through TeamAdditionPanel. A bonus counts as active from
 * level 2, and below that the row is greyed and marked as inactive.
 */
#include "game/roster/TeamAdditionInfoItem.hpp"

#include <map>

#include "engine/ui/Graphic.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
// One icon for each level up to LAST_LEVEL; with fewer, the highest levels could not be told
// apart.
constexpr int ICON_COUNT = 6;
constexpr int FIRST_LEVEL = 2;
constexpr int LAST_LEVEL = 6;
}  // namespace

TeamAdditionInfoItem* TeamAdditionInfoItem::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("TeamAdditionInfoItem", parent);
    auto* item = go->AddComponent<TeamAdditionInfoItem>();
    item->m_NameLabel = MakeLabel("NameLabel", go, "");
    item->m_InactivatedText = MakeLabel("InactivatedText", go, StringExtensions::Translate("未激活"));
    item->m_DescriptionLabel = MakeLabel("DescriptionLabel", go, "");
    item->m_IconRoot = engine::GameObject::CreateUI("IconRoot", go);
    for (int i = 0; i < ICON_COUNT; ++i)
        engine::GameObject::CreateUI("Icon" + std::to_string(i), item->m_IconRoot)->AddComponent<engine::Image>();
    return item;
}

const std::vector<engine::Image*>& TeamAdditionInfoItem::iconImages() {
    // The flag is set on the first pass that has a root, even if no image is found, so icons added
    // to the root later are not picked up. Without a root the list stays empty and the next call
    // tries again.
    if (!m_IconsCollected && m_IconRoot) {
        m_IconsCollected = true;
        for (engine::GameObject* child : m_IconRoot->Children())
            if (auto* image = child->GetComponent<engine::Image>()) {
                child->SetActive(false);
                m_IconImages.push_back(image);
            }
    }
    return m_IconImages;
}

// Each line is a translated sentence followed by its value at every configured level. If levels 2
// and 4 hold 10 and 20, level 4 yields "10/20" with the 20 wrapped in the colour tag.
std::string TeamAdditionInfoItem::DescriptionText(TeamAdditionType type, int level) {
    std::map<int, const std::vector<int>*> valuesByLevel;
    const auto rows = TeamAdditionPanel::FindTeamAdditionConfig(type);
    // The map points into the rows' own values, so the row list must outlive it. Of two rows with
    // the same level, the first wins.
    for (const auto& row : rows) valuesByLevel.emplace(row->level, &row->values);
    // The first row decides how many lines carry values; description lines beyond that count are
    // printed without any.
    const std::size_t n = rows.empty() ? 0 : rows.front()->values.size();
    const auto description = TeamAdditionPanel::FindTeamAdditionDescriptionConfig(type);
    const std::size_t lines = description ? description->descriptions.size() : 0;
    const std::string name = EnumName(type);
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += StringExtensions::Translate(name + "描述" + std::to_string(i + 1));
        if (i >= n) continue;
        bool first = true;
        for (int l = FIRST_LEVEL; l <= LAST_LEVEL; ++l) {
            auto it = valuesByLevel.find(l);
            if (it == valuesByLevel.end() || i >= it->second->size()) continue;
            // Written before every value but the first, so a skipped level leaves no stray slash.
            if (!first) text += "/";
            first = false;
            const std::string value = std::to_string((*it->second)[i]);
            text += l == level ? std::string("<color=") + s_TextHighLightColor + ">" + value + "</color>" : value;
        }
    }
    return text;
}

void TeamAdditionInfoItem::SetData(TeamAdditionType type, int level) {
    const std::string name = EnumName(type);
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::Translate(name));
    const auto& icons = iconImages();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const int at = static_cast<int>(i);
        // The first two icons stay visible at any level, to show what activation takes. Level 0
        // gives two grey icons, level 1 one coloured and one grey, level 4 four coloured.
        icons[i]->GetGameObject()->SetActive(at < level || at < FIRST_LEVEL);
        icons[i]->SetSprite("个性_" + name);
        // The empty name clears the grey material left by an earlier, lower level.
        icons[i]->SetMaterialName(at < level ? std::string() : EffectFactory::UIGrayscale);
    }
    const bool active = level >= FIRST_LEVEL;
    if (m_InactivatedText) m_InactivatedText->GetGameObject()->SetActive(!active);
    if (m_DescriptionLabel) {
        m_DescriptionLabel->SetText(DescriptionText(type, level));
        m_DescriptionLabel->SetColor(active ? s_TextActivatedColor : s_TextInactivatedColor);
    }
}

}  // namespace game
