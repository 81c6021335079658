/*
 * Finds the workshop's two pages, keeps the smelting tab's lock current, brings the chosen tab to
 * the front and works out the manufacture red dot. OnAwake subscribes to tab changes and finds the
 * lockable item; OnShow then only sets its lock. The red dot check is static: it reads the level,
 * the recipe table and the warehouse, so no panel has to exist.
 */
#include "game/equipment/WorkshopPanel.hpp"

#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/TabSwitcher.hpp"

namespace game {

WorkshopPageManufacture* WorkshopPanel::manufacturePage() const {
    return GetGameObject()->GetComponentInChildren<WorkshopPageManufacture>(true);
}

WorkshopPageSmelt* WorkshopPanel::smeltPage() const {
    return GetGameObject()->GetComponentInChildren<WorkshopPageSmelt>(true);
}

void WorkshopPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    if (UIPageController* controller = pageController())
        if (TabSwitcher* tabs = controller->tabSwitcher())
            m_TabListener = tabs->onTabChanged().AddListener([this](int index) { OnTabChanged(index); });
    if (engine::GameObject* tab = GetGameObject()->Find(SMELT_TAB_PATH))
        m_SmeltLockableItem = tab->GetComponent<LockableUIItem>();
    // The locked text is set once here, while OnShow asks again on each showing whether the tab is
    // locked.
    if (m_SmeltLockableItem) m_SmeltLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::熔炼));
}

void WorkshopPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    if (m_SmeltLockableItem) m_SmeltLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::熔炼));
}

void WorkshopPanel::OnTabChanged(int tabIndex) {
    UIPageController* controller = pageController();
    TabSwitcher* tabs = controller ? controller->tabSwitcher() : nullptr;
    // Guards the index before it is cast to an unsigned type, where -1 would become a huge
    // position.
    if (!tabs || tabIndex < 0 || tabIndex >= static_cast<int>(tabs->toggles().size())) return;
    if (engine::Toggle* toggle = tabs->toggles()[static_cast<std::size_t>(tabIndex)].Get())
        toggle->GetGameObject()->SetAsLastSibling();
}

bool WorkshopPanel::CheckManufactureRedDot() {
    const int level = WorkshopPageManufacture::manufactureLevel();
    for (WorkshopItemType type : {WorkshopItemType::武器, WorkshopItemType::防具, WorkshopItemType::配饰}) {
        const std::shared_ptr<WorkshopManufactureConfig> row = ConfigLoader::GetWorkshopManufactureConfig(level, type);
        if (!row) continue;
        bool enough = true;
        for (std::size_t i = 0; i < row->materials.size() && enough; ++i) {
            // A material with no matching count needs 0 and so does not block the recipe. A count
            // of 3 asks for TEN * 3 in the warehouse.
            const int need = i < row->materialsCount.size() ? row->materialsCount[i] : 0;
            enough = DataBridge::GetWarehouseItemCountById(row->materials[i]) >= WorkshopPageManufacture::TEN * need;
        }
        if (enough) return true;
    }
    return false;
}

}  // namespace game
