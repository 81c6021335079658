/*
 * Sends a touch through OnClick, which derived cells can override, to a coroutine that picks the
 * pop-up by the record's runtime type.
 */
#include "game/equipment/ItemGrid.hpp"

#include "game/data/EquipmentDataBase.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void ItemGrid::OnPointerClick(engine::PointerEventData&) { OnClick(); }

void ItemGrid::OnClick() { OpenPanelAsync().Forget(); }

engine::Task<void> ItemGrid::OpenPanelAsync() {
    if (!data()) co_return;
    InfoPanelBase* panel = nullptr;
    if (dynamic_cast<const EquipmentDataBase*>(data().get())) {
        auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
        panel = co_await show;
    } else {
        auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
        panel = co_await show;
    }
    // The cell is passed instead of its record, so the panel also gets the operate mode and can
    // reach a store slot when buying.
    if (panel) panel->SetItemGrid(this);
}

}  // namespace game
