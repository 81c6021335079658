/*
 * Shows one piece of equipment in a small widget whose parts sit under a "Root" child. BuildTree
 * lays out the children, Awake finds them by path, and SetData in the header stores the piece and
 * calls OnDataChanged to draw it. The tree has to exist before Awake, because the lookup isn't
 * repeated and parts that weren't found are skipped.
 */
#include "game/equipment/EquipmentSimpleItemBase.hpp"

#include "game/data/EquipmentDataBase.hpp"
#include "game/equipment/DiamondItem.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void EquipmentSimpleItemBase::Awake() {
    engine::GameObject* go = GetGameObject();
    m_Root = go->Find("Root");
    m_Icon = SceneObjectExtensions::FindComponent<engine::Image>(go, "Root/Icon");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(go, "Root/Level");
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(go, "Root/Rank");
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(go, "Root/Rarity");
    m_DiamondItem = SceneObjectExtensions::FindComponent<DiamondItem>(go, "Root/Diamond");
}

void EquipmentSimpleItemBase::OnDataChanged(const std::shared_ptr<EquipmentDataBase>& data) {
    // Hiding Root hides all the content at once for a null piece, so the old texts and icon
    // needn't be cleared.
    if (m_Root) m_Root->SetActive(data != nullptr);
    if (!data) return;
    if (m_RarityItem) m_RarityItem->SetRarity(data->rarity);
    if (m_DiamondItem) m_DiamondItem->SetDiamondRank(data->diamondRank);
    if (m_LevelLabel) m_LevelLabel->SetText(data->GetLevelString());
    if (m_RankLabel) m_RankLabel->SetText(data->GetRankString());
    if (m_Icon) AsyncLoadExtensions::LoadSprite(m_Icon.Get(), data->iconPath());
}

void EquipmentSimpleItemBase::BuildTree(engine::GameObject* go) {
    // This image is on the widget itself, outside Root, so hiding Root leaves it active.
    go->AddComponent<engine::Image>();
    engine::GameObject* root = engine::GameObject::CreateUI("Root", go);
    root->GetRectTransform()->StretchToParent();
    engine::GameObject::CreateUI("Icon", root)->AddComponent<engine::Image>();
    MakeLabel("Level", root, "");
    MakeLabel("Rank", root, "");
    engine::GameObject::CreateUI("Rarity", root)->AddComponent<RarityItem>();
    DiamondItem::Make(root);
}

}  // namespace game
