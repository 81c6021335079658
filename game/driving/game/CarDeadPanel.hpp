// The car's death dialog, a sub-panel of the driving HUD: rebirth at the start point, or repair on
// the spot with one repair tool, and a pack of five tools for snow-fox badges when none is left.
// While it shows, a timed drive is paused and any other drive has its car frozen.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class CarDeadPanel : public UISubPanelLimitedBase<DrivingGamePanel> {
public:
    static constexpr int REPAIR_TOOL_PACK_COUNT = 5;
    static constexpr int BT_PRICE_FACTOR = 50;
    static constexpr engine::Color ENOUGH_COLOR{1, 1, 1, 1};
    static constexpr engine::Color SHORT_COLOR{1, 0, 0, 1};

    // Back at the start point with full life, then the dialog closes.
    void Rebirth();
    // One tool repairs on the spot; without one the pack is offered.
    void Repair();
    engine::Task<void> RepairAsync();
    // The pack's badge price: the tool's badge price five times, and fifty times that in the BT edition.
    static int RepairToolPackPrice();
    int repairToolCount() const { return m_RepairToolCount; }

    // ---- content ----
    engine::Ref<engine::Button> m_RebirthButton, m_RepairButton;
    engine::Ref<engine::Text> m_RepairToolLabel;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Task<void> BuyRepairToolsAsync(int price);
    void RefreshRepairToolLabel();

    int m_RepairToolCount = 0;
    engine::Ref<Car> m_Car;
    bool m_Held = false;  // the pause or freeze of OnShow, released once by OnHide
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
