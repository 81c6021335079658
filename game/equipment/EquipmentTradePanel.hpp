// The trade centre's orders: the daily deal and the manual refreshes (the first of a day free, then
// snow-fox badges, at most ten a day), one cell per order in the order of orders, and every piece
// placed in a slot, so that one piece sits in one slot only. Also its refresh confirmation.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/equipment/EquipmentTradeData.hpp"
#include "game/equipment/EquipmentTradeGrid.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class EquipmentTradeItem;
class ItemSpawner;
class TradeCenterPanel;

class EquipmentTradePanel : public UISubPanelBase {
public:
    static constexpr int REFRESH_BADGE_COST = 50;
    static constexpr int FREE_REFRESH_COUNT = 1;
    static constexpr int MAX_REFRESH_COUNT = 10;

    // Every piece placed in a slot of the shown orders.
    std::vector<std::shared_ptr<EquipmentDataBase>> selectedEquipments() const;
    // Asks the backend for new orders: the daily deal (`isFree`) or a manual refresh.
    engine::Task<void> RefreshTradeItems(bool isFree);
    // Orders whose time passed become done; sorted when `sort`; one cell per order.
    void RefreshUI(bool sort);
    // The free count, or the remaining count (red at the limit) with the badge icon.
    static void UpdateRefreshButtonStatus(engine::Button* button, engine::Text* countLabel, engine::GameObject* badgeIcon);
    // Shows the refresh confirmation (name spelled so).
    void OnRefreshBtnmClick();
    // Some order is done, or in progress with its time passed.
    static bool CheckRedDot();

    const std::vector<EquipmentTradeItem*>& equipmentTradeItems() const { return m_EquipmentTradeItems; }

    // Content, found by name when the sub-panel wakes.
    engine::Ref<ItemSpawner> m_ItemSpawner;
    engine::Ref<engine::Button> m_RefreshButton;
    engine::Ref<engine::Text> m_RefreshCountLabel;
    engine::Ref<engine::GameObject> m_RefreshBadgeIcon;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    void ClearCells();

    std::vector<EquipmentTradeItem*> m_EquipmentTradeItems;
    EquipmentTradeData* m_EquipmentTradeData = nullptr;
    std::vector<engine::Subscription> m_Listeners;
};

// Confirms a manual refresh, with the same count and price as the trade panel's button.
class EquipmentTradeRefreshHintPanel : public UISubPanelLimitedBase<TradeCenterPanel> {
public:
    void OnRefreshBtnClick();

    engine::Ref<engine::Button> m_RefreshButton;
    engine::Ref<engine::Text> m_RefreshCountLabel;
    engine::Ref<engine::GameObject> m_RefreshBadgeIcon;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
