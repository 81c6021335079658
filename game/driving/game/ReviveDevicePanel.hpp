// A special event's revive device, a sub-panel of the driving HUD: one device (item 409010) brings
// every member of the event's team back to full health. The car stands while it shows.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class ReviveDevicePanel : public UISubPanelBase {
public:
    static constexpr engine::Color ENOUGH_COLOR{1, 1, 1, 1};
    static constexpr engine::Color SHORT_COLOR{1, 0, 0, 1};

    engine::Task<void> UseAsync();

    // ---- content ----
    engine::Ref<engine::Text> m_CountLabel;
    engine::Ref<engine::Button> m_UseButton;
    // Closes the dialog without using a device.
    engine::Ref<engine::Button> m_CloseButton;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
