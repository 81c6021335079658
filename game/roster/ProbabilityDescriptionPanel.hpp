// The hire probabilities of this edition: the chance of each member rarity and of a rare member
// fragment, and the pity line, which the friendship mode hides.
#pragma once

#include <array>
#include <vector>

#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Text;
}

namespace game {

class ProbabilityDescriptionPanel : public UISubPanelBase {
public:
    void SetFallbackLabelActive(bool active);
    // Percent by rarity - 1 and of the fragment: the fields ending in BT while the flag is off.
    static const std::array<int, 4>& rarityPercent();
    static int rareFragmentPercent();

protected:
    void OnInit() override;

private:
    // One pair per rarity 1 to 4, then the fragment's.
    std::vector<engine::Ref<engine::Text>> m_MemberNormalLabels;
    std::vector<engine::Ref<engine::Text>> m_ProbLabels;
    engine::Ref<engine::GameObject> m_FallbackLabel;

    static constexpr std::array<int, 4> m_RarityPercent{44, 30, 18, 8};
    static constexpr int m_RareFragmentPercent = 5;
    static constexpr std::array<int, 4> m_RarityPercentBT{60, 27, 10, 3};
    static constexpr int m_RareFragmentPercentBT = 3;
};

}  // namespace game
