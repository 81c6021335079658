// The equipment selector: the pop-up from which a piece is picked out of the warehouse for a member's
// slot. So far it keeps the slot it was opened for.
#pragma once

#include "engine/core/GameObject.hpp"
#include "game/equipment/EquipmentItem.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class EquipmentSelector : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    // Slot mode for `equipmentItem` (name spelled so).
    void SetEqiupmentItem(EquipmentItem* equipmentItem) { m_EquipmentItem = equipmentItem; }
    EquipmentItem* equipmentItem() const { return m_EquipmentItem.Get(); }

private:
    engine::Ref<EquipmentItem> m_EquipmentItem;
};

void RegisterEquipmentSelectorContent();

}  // namespace game
