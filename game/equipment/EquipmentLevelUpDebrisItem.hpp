// A stack of equipment debris or crystals in the level-up grid: a tap picks one unit, the minus
// button takes one back, the label reads the picked units of the stack.
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

struct EquipmentLevelUpItemData;

class EquipmentLevelUpDebrisItem : public engine::Component, public engine::IPointerClickHandler {
public:
    void Show(std::shared_ptr<EquipmentLevelUpItemData> itemData);
    void Hide();
    // The count ("N" while nothing is picked, else "picked/total"), the icon and the minus button.
    void RefreshItem();
    // Takes back (negative) or, while units are free, picks.
    void UseItems(int count);
    void OnMinusBtnClick() { UseItems(-1); }
    void OnPointerClick(engine::PointerEventData& e) override;
    const std::shared_ptr<EquipmentLevelUpItemData>& itemData() const { return m_ItemData; }

    // Content.
    engine::Ref<engine::Image> DebrisIcon;
    engine::Ref<engine::Button> m_MinusBtn;
    engine::Ref<engine::Text> m_CountLabel;

protected:
    void Awake() override;

private:
    std::shared_ptr<EquipmentLevelUpItemData> m_ItemData;
    engine::Subscription m_MinusClick;
};

}  // namespace game
