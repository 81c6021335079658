/*
 * Builds and fills the cells of the selector's scrolling grid. The grid view gets a factory that
 * makes cells, and each cell copies one EquipmentSelectorCellData record into child widgets which
 * it finds by name. A tap goes back to the owning EquipmentSelector with that same shared record,
 * so the selection lives in the record and not in the cell. The names given to the children in
 * Make must match those looked up in Initialize.
 */
#include "game/equipment/EquipmentSelectorGridView.hpp"

#include "game/data/EquipmentDataBase.hpp"
#include "game/equipment/DiamondItem.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void EquipmentSelectorCell::Initialize() {
    // Sits before the m_Initialized check so that a cell which found no selector among its parents
    // tries again on the next call, while the child lookups below run only once.
    if (!m_Selector) m_Selector = GetGameObject()->GetComponentInParent<EquipmentSelector>();
    if (m_Initialized) return;
    m_Initialized = true;
    engine::GameObject* root = GetGameObject();
    m_IconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "Icon");
    m_NameLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Name");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Level");
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Rank");
    m_EquippedHintLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "EquippedHint");
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(root, "Rarity");
    m_DiamondItem = SceneObjectExtensions::FindComponent<DiamondItem>(root, "Diamond");
    m_SelectedImage = root->Find("Selected");
    m_LockedImage = root->Find("Locked");
}

void EquipmentSelectorCell::SetData(std::shared_ptr<EquipmentSelectorCellData> cellData) {
    Initialize();
    m_Data = std::move(cellData);
    // Without a piece the widgets keep what they showed before; with a null record, taps are
    // ignored too.
    if (!m_Data || !m_Data->equipment) return;
    const EquipmentDataBase& piece = *m_Data->equipment;
    if (m_NameLabel) m_NameLabel->SetText(piece.GetName());
    if (m_RarityItem) m_RarityItem->SetRarity(piece.rarity);
    if (m_DiamondItem) m_DiamondItem->SetDiamondRank(piece.diamondRank);
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), piece.iconPath());
    if (m_LevelLabel) m_LevelLabel->SetText(piece.GetLevelString());
    if (m_RankLabel) m_RankLabel->SetText(piece.GetRankString());
    if (m_EquippedHintLabel) {
        m_EquippedHintLabel->GetGameObject()->SetActive(m_Data->isEquipped);
        // Trade and template modes both read "已选择", as does a cell that has found no selector.
        const bool slotMode = m_Selector && m_Selector->isSlotMode();
        m_EquippedHintLabel->SetText(StringExtensions::Translate(slotMode ? "已装备" : "已选择"));
    }
    if (m_SelectedImage) m_SelectedImage->SetActive(m_Data->isSelected);
    if (m_LockedImage) m_LockedImage->SetActive(piece.isLocked);
}

void EquipmentSelectorCell::OnPointerClick(engine::PointerEventData&) {
    // The cell doesn't touch its own Selected mark here; the mark follows isSelected the next time
    // SetData runs.
    if (EquipmentSelector* selector = m_Selector.Get(); selector && m_Data) selector->SelectCell(m_Data, false);
}

EquipmentSelectorCell* EquipmentSelectorCell::Make(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("EquipmentSelectorCell", parent);
    go->GetRectTransform()->SetSizeDelta({150, 150});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    MakeLabel("Name", go, "");
    MakeLabel("Level", go, "");
    MakeLabel("Rank", go, "");
    MakeLabel("EquippedHint", go, "")->GetGameObject()->SetActive(false);
    engine::GameObject::CreateUI("Rarity", go)->AddComponent<RarityItem>();
    DiamondItem::Make(go);
    for (const char* mark : {"Selected", "Locked"}) {
        engine::GameObject* image = engine::GameObject::CreateUI(mark, go);
        image->AddComponent<engine::Image>();
        image->SetActive(false);
    }
    // Added after the children, so they exist by the time Initialize first looks for them and sets
    // m_Initialized.
    return go->AddComponent<EquipmentSelectorCell>();
}

EquipmentSelectorGridView* EquipmentSelectorGridView::Make(engine::GameObject* parent, const std::string& name,
                                                           engine::Vector2 size, int perRow) {
    // The 150 by 150 cell size repeats the size delta set in EquipmentSelectorCell::Make; change
    // both together.
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, perRow, {150, 150});
    auto* view = go->AddComponent<EquipmentSelectorGridView>();
    view->SetCellPrefab([](engine::GameObject* cellParent) { return EquipmentSelectorCell::Make(cellParent); });
    return view;
}

}  // namespace game
