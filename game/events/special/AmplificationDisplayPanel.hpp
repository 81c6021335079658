// The list of the run's chosen amplifications, a sub-panel of the driving HUD, with the selected
// one's description; the car stands still while it shows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class AmplificationItem;

class AmplificationDisplayPanel : public UISubPanelBase {
public:
    // The cells shown, one per chosen kind, repeats included.
    const std::vector<AmplificationItem*>& amplificationItems() const { return m_AmplificationItems; }

    engine::Ref<engine::GameObject> m_ItemRoot;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    engine::Ref<engine::Text> m_DescriptionLabel;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnItemSelected(AmplificationItem* item);

    std::vector<AmplificationItem*> m_AmplificationItems;
    std::vector<AmplificationItem*> m_ItemPool;
    std::string m_DescStringBuilder;
    std::vector<engine::Subscription> m_Listeners;
};

// The display sub-panel's tree under the HUD's sub-panels.
void BuildAmplificationDisplayPanel(engine::GameObject* subPanels);

}  // namespace game
