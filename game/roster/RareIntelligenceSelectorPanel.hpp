// The focus choice of the intelligence page, a sub-panel of the recruitment screen: the focusable
// member-intelligence items as the backend lists them (fetched once per creation) and the focus
// display. A click sets or clears the focus at once; every hide sends it to the backend.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "game/data/PropData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class IntelligenceItem;
class PrefabSpawner;

class RareIntelligenceSelectorPanel : public UISubPanelLimitedBase<HirePanel> {
public:
    static constexpr const char* ITEM_ADDRESS = "RareIntelligenceSelectorPanel/IntelligenceItem";

    // A choice whose record is the focus clears it, another choice becomes it, the focus display
    // clears it while it shows one; the player's flag follows at once.
    void OnAttentionItemClick(IntelligenceItem* item);

    int attentionId() const { return m_AttentionId; }
    const ConfigList<PropData>& intelligenceConfigs() const { return m_IntelligenceConfigs; }
    const std::vector<IntelligenceItem*>& intelligenceItems() const { return m_IntelligenceItems; }
    // The fetch and the spawn of the choices have finished (also when the fetch failed).
    bool initialized() const { return m_Initialized; }

    // Content.
    engine::Ref<IntelligenceItem> m_AttentionItem;
    engine::Ref<PrefabSpawner> m_IntelligenceItemSpawner;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Task<void> InitAsync();
    engine::Task<void> SendAttentionAsync(int attentionId);
    void RefreshPage();

    std::vector<IntelligenceItem*> m_IntelligenceItems;
    int m_AttentionId = 0;  // item id of the focus target, 0 = none
    ConfigList<PropData> m_IntelligenceConfigs;
    bool m_Initialized = false;
};

}  // namespace game
