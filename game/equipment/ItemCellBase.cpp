/*
 * Draws one item record in a cell that may have shown another record before. Awake finds the
 * widgets by the names that BuildTree gives them, and SetData then writes each of them from the
 * record or hides the whole content for null. ModifyCount changes the count alone, without a new
 * bind. Both show the count through SetCountLabel but differ in when it is visible.
 */
#include "game/equipment/ItemCellBase.hpp"
#include "game/ui/SceneObjectExtensions.hpp"

#include "game/data/EquipmentDataBase.hpp"
#include "game/equipment/DiamondItem.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

void SetShown(engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}

}  // namespace

void ItemCellBase::Awake() {
    engine::GameObject* root = GetGameObject();
    m_InfoRoot = root->Find(INFO);
    m_IconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, ICON);
    m_NameLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, NAME);
    m_CountLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, COUNT);
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, LEVEL);
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, RANK);
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(root, RARITY);
    m_DiamondItem = SceneObjectExtensions::FindComponent<DiamondItem>(root, DIAMOND);
    m_LockedImage = SceneObjectExtensions::FindComponent<engine::Image>(root, LOCKED);
}

// The separate flag also remembers a lookup that found nothing, so a cell without a selectable is
// searched once and not on every bind.
engine::Selectable* ItemCellBase::selectable() {
    if (!m_SelectableLooked) {
        m_Selectable = GetComponent<engine::Selectable>();
        m_SelectableLooked = true;
    }
    return m_Selectable.Get();
}

void ItemCellBase::SetData(std::shared_ptr<ItemDataBase> itemData) {
    m_Data = std::move(itemData);
    engine::Selectable* control = selectable();
    // Hiding the "Info" root hides every child at once. The labels keep their old text, which the
    // next bind overwrites before it matters.
    if (!m_Data) {
        if (m_InfoRoot) m_InfoRoot->SetActive(false);
        if (control) control->SetInteractable(false);
        return;
    }
    if (control) control->SetInteractable(true);
    if (m_InfoRoot) m_InfoRoot->SetActive(true);
    // A count of 1 hides the label and a count of 5 shows "5".
    SetCountLabel(m_Data->count, m_Data->count > 1);
    if (m_LevelLabel) m_LevelLabel->SetText(m_Data->GetLevelString());
    if (m_RankLabel) m_RankLabel->SetText(m_Data->GetRankString());
    if (m_NameLabel) m_NameLabel->SetText(m_Data->GetName());
    // The icon is a catalogue key of the sprite content, never a file path.
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), m_Data->iconPath());
    if (m_RarityItem) m_RarityItem->SetRarity(m_Data->rarity);
    // The cast is null for a record that is not equipment. Rank 0 and no lock are then written
    // explicitly, or a recycled cell would keep the marks of the equipment it showed before.
    const auto* equipment = dynamic_cast<const EquipmentDataBase*>(m_Data.get());
    if (m_DiamondItem) m_DiamondItem->SetDiamondRank(equipment ? equipment->diamondRank : 0);
    SetShown(m_LockedImage.Get(), equipment && equipment->isLocked);
}

// The record is shared with the list it came from, so the new count is seen there too.
// ModifyCount(1, true) shows "1" and ModifyCount(1, false) hides the label; the next SetData
// returns to the rule of showing counts above 1.
void ItemCellBase::ModifyCount(int count, bool alwaysShowCountLabel) {
    if (m_Data) m_Data->count = count;
    SetCountLabel(count, count > 1 || alwaysShowCountLabel);
}

void ItemCellBase::SetCountLabel(int count, bool shown) {
    if (!m_CountLabel) return;
    m_CountLabel->SetEnabled(shown);
    if (shown) m_CountLabel->SetText(std::to_string(count));
}

// Make adds the cell component only after this returns, so the children and the button already
// exist when the cell looks for them. The child names must match the path constants of the class.
engine::GameObject* ItemCellBase::BuildTree(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({150, 150});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    engine::GameObject* info = engine::GameObject::CreateUI("Info", go);
    info->GetRectTransform()->StretchToParent();
    engine::GameObject::CreateUI("Icon", info)->AddComponent<engine::Image>();
    MakeLabel("Name", info, "");
    MakeLabel("Count", info, "");
    MakeLabel("Level", info, "");
    MakeLabel("Rank", info, "");
    engine::GameObject::CreateUI("Rarity", info)->AddComponent<RarityItem>();
    DiamondItem::Make(info);
    engine::GameObject* locked = engine::GameObject::CreateUI("Locked", info);
    locked->AddComponent<engine::Image>();
    locked->SetActive(false);
    return go;
}

}  // namespace game
