// The clickable item cell: a touch opens the equipment pop-up for an equipment and the item pop-up
// for anything else, in the cell's operate mode. The store slot derives from it.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/equipment/ItemCellBase.hpp"
#include "game/equipment/ItemOperateMode.hpp"

namespace game {

class ItemGrid : public ItemCellBase, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Fire-and-forget: nothing for an empty cell, else the matching pop-up with this cell.
    virtual void OnClick();

    ItemOperateMode operateMode = ItemOperateMode::Warehouse;

private:
    engine::Task<void> OpenPanelAsync();
};

}  // namespace game
