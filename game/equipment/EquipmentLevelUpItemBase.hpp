// The equipment cells of the level-up panel: their base, which finds the open panel, the target item
// that shows the piece being levelled, and a piece offered as material with its minus button.
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/equipment/EquipmentSimpleItemBase.hpp"

namespace game {

class EquipmentLevelUpPanel;
struct EquipmentLevelUpItemData;

class EquipmentLevelUpItemBase : public EquipmentSimpleItemBase {
public:
    // The open level-up panel, found on first use and kept.
    EquipmentLevelUpPanel* panel();

private:
    engine::Ref<EquipmentLevelUpPanel> m_Panel;
};

// Shows the piece being levelled; adds nothing to its base.
class EquipmentLevelUpTargetItem : public EquipmentLevelUpItemBase {};

class EquipmentLevelUpEquipItem : public EquipmentLevelUpItemBase {
public:
    void Show(std::shared_ptr<EquipmentLevelUpItemData> itemData);
    void Hide();
    void RefreshItem();  // the minus button only while the piece is picked
    // Picks or takes back the piece when its state differs from `use`.
    void UseItem(bool use);
    void OnMinusBtnClick();
    const std::shared_ptr<EquipmentLevelUpItemData>& itemData() const { return m_ItemData; }

    // Content.
    engine::Ref<engine::Button> m_MinusBtn;

protected:
    void Awake() override;
    void OnItemClick() override;

private:
    std::shared_ptr<EquipmentLevelUpItemData> m_ItemData;
    engine::Subscription m_MinusClick;
};

}  // namespace game
