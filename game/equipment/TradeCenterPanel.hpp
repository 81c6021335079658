// The trade centre: its level (always 1, the level-up not open yet) and the equipment trade with
// its red dot; the trade and its refresh confirmation are sub-panels.
#pragma once

#include "engine/core/Event.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class EquipmentTradePanel;
class LockableUIItem;
class RedDot;

class TradeCenterPanel : public UIPanelBaseWithExtra {
public:
    static constexpr int LEVEL = 1;

    // Lays the equipment-trade cells out again, sorted when `sort`.
    void RefreshEquipmentTrade(bool sort);
    EquipmentTradePanel* equipmentTradePanel();
    // The main map's dot of the trade centre.
    static bool CheckRedDot();

    // Content, found by name when the panel wakes.
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Button> m_LevelUpButton;
    engine::Ref<LockableUIItem> m_LevelUpLockableItem;
    engine::Ref<RedDot> m_EquipmentTradeRedDot;
    engine::Ref<engine::Button> m_EquipmentTradeButton;  // opens the equipment trade

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::Subscription m_TradeListener;
};

// Registers the trade centre's object tree.
void RegisterTradeCenterContent();

}  // namespace game
