// The draw table of the intelligence collection, a sub-panel of the recruitment screen: one row per
// table row, "{kind}×{count}" and its share of the total weight in percent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Text;
}

namespace game {

struct IntelligenceCollectConfig;

class IntelligenceProbabilityPanel : public UISubPanelLimitedBase<HirePanel> {
public:
    // weight / totalWeight in single precision, times 100, in the general format with at most 7
    // significant digits, and "%": 1 of 3 is "33.33333%"; "0%" without a positive total.
    static std::string FormatPercent(int weight, int totalWeight);

    // Content: one label of each kind per table row.
    std::vector<engine::Ref<engine::Text>> m_MemberNormalLabels;
    std::vector<engine::Ref<engine::Text>> m_ProbLabels;

protected:
    void OnInit() override;

private:
    std::shared_ptr<IntelligenceCollectConfig> m_Config;  // the row being written
};

}  // namespace game
