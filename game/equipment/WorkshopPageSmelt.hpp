// The smelting page of the workshop: the suit list and the suit upgrade displays, one shown at a
// time by two toggles of one group. The displays are objects of the page's content ("Content/
// SuitListDisplay", "Content/UpgradeDisplay") whose own components come with the suits.
#pragma once

#include "engine/core/Event.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Toggle;
}

namespace game {

class WorkshopPageSmelt : public UIPageBase {
public:
    static constexpr const char* SUIT_LIST_DISPLAY = "Content/SuitListDisplay";
    static constexpr const char* SUIT_UPGRADE_DISPLAY = "Content/UpgradeDisplay";
    static constexpr const char* SUIT_LIST_TOGGLE = "Toggles/SuitListToggle";
    static constexpr const char* SUIT_UPGRADE_TOGGLE = "Toggles/SuitUpgradeToggle";

    // Switches the suit-list toggle on: the list shows, the upgrade display hides.
    void GoSmelt();

    engine::GameObject* suitListDisplay() const { return m_SuitListDisplay.Get(); }
    engine::GameObject* suitUpgradeDisplay() const { return m_SuitUpgradeDisplay.Get(); }
    engine::Toggle* suitListToggle() const { return m_SuitListToggle.Get(); }
    engine::Toggle* suitUpgradeToggle() const { return m_SuitUpgradeToggle.Get(); }

protected:
    void OnInit() override;

private:
    engine::Ref<engine::Toggle> m_SuitListToggle;
    engine::Ref<engine::Toggle> m_SuitUpgradeToggle;
    engine::Ref<engine::GameObject> m_SuitListDisplay;
    engine::Ref<engine::GameObject> m_SuitUpgradeDisplay;
    engine::Subscription m_ListListener;
    engine::Subscription m_UpgradeListener;
};

}  // namespace game
