// The material grid of the level-up panel: a cell shows either a piece or a stack of the material it
// is bound to, and the recycling grid over the panel's materials.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/equipment/EquipmentLevelUpItemData.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class EquipmentLevelUpDebrisItem;
class EquipmentLevelUpEquipItem;

class EquipmentLevelUpBottomItem : public engine::Component {
public:
    // A cell under `parent` with both sub-items.
    static EquipmentLevelUpBottomItem* Make(engine::GameObject* parent);
    // Exactly one sub-item shows the material.
    void UpdateContent(std::shared_ptr<EquipmentLevelUpItemData> itemData);
    const std::shared_ptr<EquipmentLevelUpItemData>& itemData() const { return m_EquipmentLevelUpItemData; }

    // Content.
    engine::Ref<EquipmentLevelUpEquipItem> m_EquipItem;
    engine::Ref<EquipmentLevelUpDebrisItem> m_DebrisItem;

private:
    std::shared_ptr<EquipmentLevelUpItemData> m_EquipmentLevelUpItemData;
};

class EquipmentLevelUpGridView : public RecordGridView<EquipmentLevelUpItemData, EquipmentLevelUpBottomItem> {
public:
    // A grid of `perRow` cells a row under `parent`, its template the bottom cell.
    static EquipmentLevelUpGridView* Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                          int perRow);
};

}  // namespace game
