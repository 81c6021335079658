// The suit upgrade's scrolling grid of pieces, with the empty mark shown while there are none.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "game/equipment/EquipmentSuitUpgradeCell.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class EquipmentSuitUpgradeGridView : public RecordGridView<EquipmentSuitUpgradeCellData, EquipmentSuitUpgradeCell> {
public:
    using Base = RecordGridView<EquipmentSuitUpgradeCellData, EquipmentSuitUpgradeCell>;

    void SetupCellTemplate();
    // The grid's update, then the empty mark for no entries.
    void UpdateContents(List items);
    static EquipmentSuitUpgradeGridView* Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                              int perRow);

    engine::Ref<engine::GameObject> m_EmptyObject;
};

}  // namespace game
