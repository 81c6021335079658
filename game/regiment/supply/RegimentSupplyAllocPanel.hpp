// The supply sub-panel of the hub: the member's regiment coins, the order and warehouse pages, and
// the way to the next day's orders.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class RegimentPanel;

class RegimentSupplyAllocPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    void OnNextOrderButtonClick();

    engine::Ref<engine::Text> m_CurrencyCountLabel;
    engine::Ref<engine::Button> m_NextOrderButton;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Disposable m_ItemSubscription;  // while shown
    engine::Subscription m_NextOrderClick;
};

// The supply sub-panels' trees (supply with its two pages, next day's orders, exchange records)
// under the hub's sub-panels.
void BuildRegimentSupplyPanels(engine::GameObject* subPanels);

}  // namespace game
