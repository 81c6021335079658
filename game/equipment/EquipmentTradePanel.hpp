// The trade centre's order list, so far what the equipment selector asks of it: every piece placed
// in a slot of its orders, so that one piece sits in one slot only.
#pragma once

#include <memory>
#include <vector>

#include "game/data/EquipmentDataBase.hpp"
#include "game/equipment/EquipmentTradeGrid.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class EquipmentTradePanel : public UISubPanelBase {
public:
    std::vector<std::shared_ptr<EquipmentDataBase>> selectedEquipments() const {
        std::vector<std::shared_ptr<EquipmentDataBase>> placed;
        for (const EquipmentTradeGrid* grid : GetGameObject()->GetComponentsInChildren<EquipmentTradeGrid>(true))
            if (grid->data()) placed.push_back(grid->data());
        return placed;
    }
};

}  // namespace game
