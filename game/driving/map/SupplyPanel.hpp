// The driving HUD's supply choice: a drink that heals every standing member or a first-aid needle
// for the weakest one; the car stands still while it shows.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class SupplyPanel : public UISubPanelBase {
public:
    static constexpr int DRINK = 0, NEEDLE = 1;
    static constexpr int HEAL_PERCENT = 50;

    // The action run once after the next choice.
    SupplyPanel* OnSelected(std::function<void()> callback);
    void OnDrinkToggleChanged(bool isOn);
    void OnNeedleToggleChanged(bool isOn);
    void OnSelectButtonClick();
    int currentSelectedIndex() const { return m_CurrentSelectedIndex; }

    // The supply's effect on members' health in percent (no entry: full; 0: knocked out).
    static void Apply(int supply, std::map<std::string, int>& memberHpDict);

    engine::Ref<engine::Button> m_SelectButton;
    engine::Ref<engine::Text> m_DescriptionLabel;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    int m_CurrentSelectedIndex = DRINK;
    std::function<void()> m_OnSelectedCallback;
    engine::Subscription m_SelectListener, m_DrinkListener, m_NeedleListener;
    bool m_Frozen = false;
};

}  // namespace game
