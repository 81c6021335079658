/*
 * Draws one piece in the upgrade grid and passes taps back to whoever supplied the entry. SetData
 * makes sure the children are found, takes over the entry and its callback, and then fills the
 * cell. A tap runs from the button through OnClicked to that callback, with the entry itself as
 * argument.
 */
#include "game/equipment/EquipmentSuitUpgradeCell.hpp"

#include "game/data/EquipmentDataBase.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void EquipmentSuitUpgradeCell::Initialize() {
    // Awake and each SetData call this; without the guard every call would add another click
    // listener and one tap would run the callback several times.
    if (m_Initialized) return;
    m_Initialized = true;
    engine::GameObject* root = GetGameObject();
    m_ItemButton = root->GetComponent<engine::Button>();
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(root, "Rarity");
    m_IconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "Icon");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Level");
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Rank");
    m_EquipedTipsLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "EquipedTips");
    m_SelectedImage = root->Find("Selected");
    if (m_ItemButton) m_Click = m_ItemButton->onClick.AddListener([this] { OnClicked(); });
}

void EquipmentSuitUpgradeCell::SetData(std::shared_ptr<EquipmentSuitUpgradeCellData> data) {
    Initialize();
    m_Data = std::move(data);
    // Taken over before the early return, so a cell given null no longer runs the callback of its
    // former entry.
    m_Callback = m_Data ? m_Data->clickCallback : nullptr;
    if (!m_Data || !m_Data->equipmentData) return;
    const EquipmentDataBase& piece = *m_Data->equipmentData;
    if (m_RarityItem) m_RarityItem->SetRarity(piece.rarity);
    if (m_LevelLabel) m_LevelLabel->SetText(piece.GetLevelString());
    if (m_RankLabel) m_RankLabel->SetText(piece.GetRankString());
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), piece.iconPath());
    // An owner that has expired or was never set means the piece is not worn, and the mark is
    // hidden.
    if (m_EquipedTipsLabel) m_EquipedTipsLabel->GetGameObject()->SetActive(!piece.owner.expired());
    // Set in both directions, because a cell given another entry may still show the former
    // selection.
    if (m_SelectedImage) m_SelectedImage->SetActive(m_Data->selected);
}

void EquipmentSuitUpgradeCell::OnClicked() {
    // The entry goes along, so one callback can serve many cells and still know which was tapped.
    if (m_Callback && m_Data) m_Callback(m_Data);
}

// The child names match those in Initialize. The worn mark and the selection start hidden until
// SetData decides.
EquipmentSuitUpgradeCell* EquipmentSuitUpgradeCell::Make(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("EquipmentSuitUpgradeCell", parent);
    go->GetRectTransform()->SetSizeDelta({150, 150});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    engine::GameObject::CreateUI("Rarity", go)->AddComponent<RarityItem>();
    engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    MakeLabel("Level", go, "");
    MakeLabel("Rank", go, "");
    MakeLabel("EquipedTips", go, StringExtensions::Translate("已装备"))->GetGameObject()->SetActive(false);
    engine::GameObject* selected = engine::GameObject::CreateUI("Selected", go);
    selected->AddComponent<engine::Image>();
    selected->SetActive(false);
    return go->AddComponent<EquipmentSuitUpgradeCell>();
}

}  // namespace game
