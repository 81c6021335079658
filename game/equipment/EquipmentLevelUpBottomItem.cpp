/*
 * Builds the cells of the material grid and switches each between its two faces. A cell carries
 * both an equipment and a debris sub-item from the start. UpdateContent hands the bound material
 * to the one that fits and hides the other, so a recycled cell can change kind without being
 * rebuilt.
 */
#include "game/equipment/EquipmentLevelUpBottomItem.hpp"

#include "game/equipment/EquipmentLevelUpDebrisItem.hpp"
#include "game/equipment/EquipmentLevelUpItemBase.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
constexpr engine::Vector2 CELL_SIZE{150, 150};

// Both sub-items look this button up by the name "MinusButton". It starts hidden because nothing
// is picked yet, and their RefreshItem shows it later.
engine::Button* MakeMinusButton(engine::GameObject* parent) {
    engine::Button* minus = MakeButton("MinusButton", parent, "-");
    minus->GetRectTransform()->SetSizeDelta({40, 40});
    minus->GetRectTransform()->SetAnchoredPosition({50, 50});
    minus->GetGameObject()->SetActive(false);
    return minus;
}
}  // namespace

EquipmentLevelUpBottomItem* EquipmentLevelUpBottomItem::Make(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("EquipmentLevelUpBottomItem", parent);
    go->GetRectTransform()->SetSizeDelta(CELL_SIZE);

    engine::GameObject* equip = engine::GameObject::CreateUI("EquipItem", go);
    equip->GetRectTransform()->StretchToParent();
    EquipmentSimpleItemBase::BuildTree(equip);
    MakeMinusButton(equip);

    engine::GameObject* debris = engine::GameObject::CreateUI("DebrisItem", go);
    debris->GetRectTransform()->StretchToParent();
    debris->AddComponent<engine::Image>();
    engine::GameObject::CreateUI("Icon", debris)->AddComponent<engine::Image>();
    MakeLabel("Count", debris, "");
    MakeMinusButton(debris);

    // The components come after the whole tree: their Awake finds children such as "Icon", "Count"
    // and "MinusButton" by name, so those have to exist by then.
    auto* cell = go->AddComponent<EquipmentLevelUpBottomItem>();
    cell->m_EquipItem = equip->AddComponent<EquipmentLevelUpEquipItem>();
    cell->m_DebrisItem = debris->AddComponent<EquipmentLevelUpDebrisItem>();
    return cell;
}

void EquipmentLevelUpBottomItem::UpdateContent(std::shared_ptr<EquipmentLevelUpItemData> itemData) {
    m_EquipmentLevelUpItemData = itemData;
    // A cell without a material shows neither sub-item.
    if (!itemData) {
        if (m_EquipItem) m_EquipItem->Hide();
        if (m_DebrisItem) m_DebrisItem->Hide();
        return;
    }
    if (itemData->isEquipment) {
        if (m_EquipItem) m_EquipItem->Show(itemData);
        if (m_DebrisItem) m_DebrisItem->Hide();
    } else {
        if (m_DebrisItem) m_DebrisItem->Show(itemData);
        if (m_EquipItem) m_EquipItem->Hide();
    }
}

EquipmentLevelUpGridView* EquipmentLevelUpGridView::Make(engine::GameObject* parent, const std::string& name,
                                                         engine::Vector2 size, int perRow) {
    // The grid lays out by the same CELL_SIZE that Make gives a cell, so the two cannot drift
    // apart.
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, perRow, CELL_SIZE);
    auto* view = go->AddComponent<EquipmentLevelUpGridView>();
    view->SetCellPrefab([](engine::GameObject* cellParent) { return EquipmentLevelUpBottomItem::Make(cellParent); });
    return view;
}

}  // namespace game
