// A cell of the suit upgrade's grid: the piece's stars, icon, level and rank, the worn mark and the
// selection; a tap runs the entry's click callback.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/equipment/EquipmentSuitUpgradeCellData.hpp"

namespace game {

class RarityItem;

class EquipmentSuitUpgradeCell : public engine::Component {
public:
    // Finds the content and wires the button once.
    void Initialize();
    void UpdateContent(std::shared_ptr<EquipmentSuitUpgradeCellData> data) { SetData(std::move(data)); }
    const std::shared_ptr<EquipmentSuitUpgradeCellData>& data() const { return m_Data; }
    void SetData(std::shared_ptr<EquipmentSuitUpgradeCellData> data);
    void OnClicked();
    static EquipmentSuitUpgradeCell* Make(engine::GameObject* parent);

    engine::Ref<engine::Button> m_ItemButton;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_LevelLabel, m_RankLabel, m_EquipedTipsLabel;
    engine::Ref<engine::GameObject> m_SelectedImage;

protected:
    void Awake() override { Initialize(); }

private:
    EquipmentSuitUpgradeCellData::ClickCallback m_Callback;
    std::shared_ptr<EquipmentSuitUpgradeCellData> m_Data;
    engine::Subscription m_Click;
    bool m_Initialized = false;
};

}  // namespace game
