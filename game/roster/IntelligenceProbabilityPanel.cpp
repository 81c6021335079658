/*
 * Writes the kind, count and chance of each draw-table row into labels that were made beforehand.
 * OnInit walks the table once and matches labels by index, and FormatPercent turns a weight and
 * the common total into text.
 */
#include "game/roster/IntelligenceProbabilityPanel.hpp"

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/IntelligenceCollectConfig.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

std::string IntelligenceProbabilityPanel::FormatPercent(int weight, int totalWeight) {
    // Covers an empty table and keeps the division below from a zero divisor.
    if (totalWeight <= 0) return "0%";
    // The share is a single-precision quotient; its scaling to percent is not rounded to single
    // precision again (that would read 33.33334 for 1 of 3).
    const float share = static_cast<float>(weight) / static_cast<float>(totalWeight);
    // The general format drops trailing zeros, so 1 of 4 reads "25%".
    return engine::text::ToString(static_cast<double>(share) * 100.0, "G7") + "%";
}

void IntelligenceProbabilityPanel::OnInit() {
    UISubPanelLimitedBase<HirePanel>::OnInit();
    const ConfigList<IntelligenceCollectConfig>& rows = ConfigLoader::intelligenceCollectConfigs();
    const int total = ConfigLoader::GetIntelligenceTotalWeight();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        m_Config = rows[i];
        // Rows beyond the labels that were built are skipped, as are unset labels.
        if (i < m_MemberNormalLabels.size() && m_MemberNormalLabels[i])
            m_MemberNormalLabels[i]->SetText(engine::text::Format(
                "{0}×{1}", StringExtensions::Translate(EnumName(m_Config->intelligenceType)), m_Config->intelligenceCount));
        if (i < m_ProbLabels.size() && m_ProbLabels[i]) m_ProbLabels[i]->SetText(FormatPercent(m_Config->weight, total));
    }
    // Releases the last row, since the member is only needed inside the loop.
    m_Config = nullptr;
}

}  // namespace game
