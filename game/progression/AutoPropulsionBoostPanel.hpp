// The boost choice of a running advance: two fuels, bought for snow-fox badges when none is held.
#pragma once

#include "engine/core/Event.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class AutoPropulsionFuelItem;

class AutoPropulsionBoostPanel : public UISubPanelBase {
public:
    AutoPropulsionBoostPanel& SetPrimaryItem(int itemId);
    AutoPropulsionBoostPanel& SetAdvancedItem(int itemId);
    void RefreshPanel();
    // Boosts with a held fuel; offers to buy a missing one.
    void OnItemButtonClicked(int itemId);

    AutoPropulsionFuelItem* m_PrimaryBoostItem = nullptr;
    AutoPropulsionFuelItem* m_AdvancedBoostItem = nullptr;

protected:
    void OnHide() override;

private:
    engine::Task<void> BuyAsync(int itemId);
    engine::Subscription m_PrimaryClick;
    engine::Subscription m_AdvancedClick;
};

}  // namespace game
