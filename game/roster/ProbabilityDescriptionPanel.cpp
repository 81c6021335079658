/*
 * Fills the probability window once, at init: it pairs the name and percent labels of each
 * complete row, then writes rarity names and chances in child order, with the last pair given to
 * the fragment. The edition flag picks which set of figures is read.
 */
#include "game/roster/ProbabilityDescriptionPanel.hpp"

#include <string>
#include <vector>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

const std::array<int, 4>& ProbabilityDescriptionPanel::rarityPercent() {
    return GlobalDefine::isBTServer ? m_RarityPercent : m_RarityPercentBT;
}

int ProbabilityDescriptionPanel::rareFragmentPercent() {
    return GlobalDefine::isBTServer ? m_RareFragmentPercent : m_RareFragmentPercentBT;
}

void ProbabilityDescriptionPanel::OnInit() {
    engine::GameObject* rows = GetGameObject()->Find("Window/Rows");
    for (engine::GameObject* row : rows ? rows->Children() : std::vector<engine::GameObject*>{}) {
        engine::GameObject* name = row->Find("NameLabel");
        engine::GameObject* prob = row->Find("ProbLabel");
        if (!name || !prob) continue;
        m_MemberNormalLabels.emplace_back(name->GetComponent<engine::Text>());
        m_ProbLabels.emplace_back(prob->GetComponent<engine::Text>());
    }
    if (engine::GameObject* go = GetGameObject()->Find("Window/FallbackLabel")) m_FallbackLabel = go;
    const std::size_t pairs = m_MemberNormalLabels.size();
    for (std::size_t i = 0; i < pairs; ++i) {
        const bool fragment = i + 1 == pairs;
        // The last pair is the fragment's, so with five rows i = 0 to 3 read the rarity percents
        // and i = 4 the fragment's. With fewer rows the fragment still takes the last one; a
        // rarity past the four in the array shows 0%.
        const int percent = fragment ? rareFragmentPercent() : i < rarityPercent().size() ? rarityPercent()[i] : 0;
        m_MemberNormalLabels[i]->SetText(fragment ? StringExtensions::Translate("稀有角色碎片")
                                                  : StringExtensions::TranslateFormat("X星队员", static_cast<int>(i) + 1));
        m_ProbLabels[i]->SetText(engine::text::Format("{0}%", percent));
    }
}

void ProbabilityDescriptionPanel::SetFallbackLabelActive(bool active) {
    if (m_FallbackLabel) m_FallbackLabel->SetActive(active);
}

}  // namespace game
