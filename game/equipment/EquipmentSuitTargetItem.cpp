/*
 * Shows one suit piece in a slot and turns a tap on it into an onClick event. SetData looks up the
 * child objects if that has not happened yet, stores the piece and fills stars, labels and icon
 * from it. Make builds the children under the names that Find searches for.
 */
#include "game/equipment/EquipmentSuitTargetItem.hpp"

#include "game/data/EquipmentDataBase.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void EquipmentSuitTargetItem::Find() {
    // Both Awake and SetData come here, so data can be set before the object wakes; the search
    // itself runs once.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = GetGameObject();
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(root, "Rarity");
    m_IconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "Icon");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Level");
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Rank");
    m_NameLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Name");
}

void EquipmentSuitTargetItem::SetData(std::shared_ptr<EquipmentDataBase> data) {
    Find();
    m_Data = std::move(data);
    if (m_RarityItem) m_RarityItem->SetRarity(SUIT_RARITY);
    // With no piece the stars are still set, while labels and icon keep their content.
    if (!m_Data) return;
    if (m_LevelLabel) m_LevelLabel->SetText(m_Data->GetLevelString());
    if (m_RankLabel) m_RankLabel->SetText(m_Data->GetRankString());
    if (m_NameLabel) m_NameLabel->SetText(m_Data->GetName());
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), m_Data->iconPath());
}

void EquipmentSuitTargetItem::OnPointerClick(engine::PointerEventData&) { m_OnClick.Invoke(); }

EquipmentSuitTargetItem* EquipmentSuitTargetItem::Make(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({180, 220});
    go->AddComponent<engine::Image>();
    engine::GameObject::CreateUI("Rarity", go)->AddComponent<RarityItem>();
    engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    MakeLabel("Level", go, "");
    MakeLabel("Rank", go, "");
    MakeLabel("Name", go, "");
    return go->AddComponent<EquipmentSuitTargetItem>();
}

}  // namespace game
