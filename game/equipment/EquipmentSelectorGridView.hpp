// The selector's scrolling grid of pieces and its cell: name, stars, diamond rank, icon, level and
// rank, the "equipped" (or "chosen") mark, the selection and the lock mark; a tap selects the cell.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class EquipmentSelectorCell : public engine::Component, public engine::IPointerClickHandler {
public:
    // Finds the selector among the cell's parents.
    void Initialize();
    void UpdateContent(std::shared_ptr<EquipmentSelectorCellData> cellData) { SetData(std::move(cellData)); }
    const std::shared_ptr<EquipmentSelectorCellData>& data() const { return m_Data; }
    void SetData(std::shared_ptr<EquipmentSelectorCellData> cellData);
    void OnPointerClick(engine::PointerEventData& eventData) override;
    static EquipmentSelectorCell* Make(engine::GameObject* parent);

    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_NameLabel, m_LevelLabel, m_RankLabel, m_EquippedHintLabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<DiamondItem> m_DiamondItem;
    engine::Ref<engine::GameObject> m_SelectedImage, m_LockedImage;

protected:
    void Awake() override { Initialize(); }

private:
    std::shared_ptr<EquipmentSelectorCellData> m_Data;
    engine::Ref<EquipmentSelector> m_Selector;
    bool m_Initialized = false;
};

class EquipmentSelectorGridView : public RecordGridView<EquipmentSelectorCellData, EquipmentSelectorCell> {
public:
    static EquipmentSelectorGridView* Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                           int perRow);
};

}  // namespace game
