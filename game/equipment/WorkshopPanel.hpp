// The workshop: a panel with the manufacture and smelting pages behind their tabs; the smelting tab
// stays locked until its feature opens. It also answers the main map's red dot of the workshop.
#pragma once

#include "engine/core/Event.hpp"
#include "game/equipment/WorkshopPageManufacture.hpp"
#include "game/equipment/WorkshopPageSmelt.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class LockableUIItem;

class WorkshopPanel : public UIPanelBaseWithExtra {
public:
    static constexpr int MANUFACTURE_TAB = 0;
    static constexpr int SMELT_TAB = 1;
    static constexpr const char* TABS_PATH = "Window/Pages/Tabs";
    static constexpr const char* MANUFACTURE_TAB_PATH = "Window/Pages/Tabs/ManufactureTab";
    static constexpr const char* SMELT_TAB_PATH = "Window/Pages/Tabs/SmeltTab";

    // The manufacture page among the panel's children, or null.
    WorkshopPageManufacture* manufacturePage() const;
    WorkshopPageSmelt* smeltPage() const;
    LockableUIItem* smeltLockableItem() const { return m_SmeltLockableItem.Get(); }

    // Moves the chosen tab's toggle last among its siblings, so it draws above the others.
    void OnTabChanged(int tabIndex);
    // The main map's dot: equal to CheckManufactureRedDot.
    static bool CheckRedDot() { return CheckManufactureRedDot(); }
    // True when some type's recipe at the player's manufacture level can be made ten times.
    static bool CheckManufactureRedDot();

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::Ref<LockableUIItem> m_SmeltLockableItem;  // the smelting tab
    engine::Subscription m_TabListener;
};

// Registers the workshop's object tree.
void RegisterWorkshopContent();

}  // namespace game
