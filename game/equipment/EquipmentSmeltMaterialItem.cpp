/*
 * Keeps the objects of one material slot in step with the piece it holds. SetData is where the
 * held piece is written, and ChooseAsync reaches it through the callback it gives the selector, so
 * m_Data and the visible parts change together. A tap only invokes the event and changes nothing
 * in the slot itself. Make builds the children under the names that Find later looks up.
 */
#include "game/equipment/EquipmentSmeltMaterialItem.hpp"

#include "game/data/EquipmentDataBase.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// Reached from Awake and from SetData, whichever comes first, so a slot can be filled before it
// has woken. The flag is set even when a child is not there, so the tree must be complete before
// the first call.
void EquipmentSmeltMaterialItem::Find() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = GetGameObject();
    m_IconRoot = root->Find("IconRoot");
    m_IconAdd = root->Find("Add");
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(root, "IconRoot/Rarity");
    m_IconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "IconRoot/Icon");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "IconRoot/Level");
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "IconRoot/Rank");
}

void EquipmentSmeltMaterialItem::SetData(std::shared_ptr<EquipmentDataBase> data) {
    Find();
    m_Data = std::move(data);
    if (m_IconRoot) m_IconRoot->SetActive(m_Data != nullptr);
    if (m_IconAdd) m_IconAdd->SetActive(m_Data == nullptr);
    // An emptied slot keeps its old texts and icon; they stay out of sight because they are
    // children of the IconRoot just switched off.
    if (!m_Data) return;
    if (m_RarityItem) m_RarityItem->SetRarity(m_Data->rarity);
    if (m_LevelLabel) m_LevelLabel->SetText(m_Data->GetLevelString());
    if (m_RankLabel) m_RankLabel->SetText(m_Data->GetRankString());
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), m_Data->iconPath());
}

void EquipmentSmeltMaterialItem::OnPointerClick(engine::PointerEventData&) { callback.Invoke(this); }

engine::Task<void> EquipmentSmeltMaterialItem::ChooseAsync(std::shared_ptr<EquipmentDataBase> filterTemplate,
                                                           std::vector<std::shared_ptr<EquipmentDataBase>> excluded,
                                                           ChoiceCallback onChosen) {
    if (!filterTemplate) co_return;
    auto show = UIManager::ShowAsync<EquipmentSelector>(true);
    EquipmentSelector* selector = co_await show;
    // Without a selector the task ends and onChosen is not called. With one, the task ends once
    // the filter is set, not when a piece is picked.
    if (!selector) co_return;
    selector->SetFilterTemplate(
        std::move(filterTemplate),
        [self = engine::Ref<EquipmentSmeltMaterialItem>(this), onChosen](std::shared_ptr<EquipmentDataBase> chosen) {
            // The choice can arrive after the slot is gone; then onChosen is not told either.
            if (!self) return;
            // Held by value, because SetData overwrites m_Data and a reference would show the new
            // piece as the old one.
            const std::shared_ptr<EquipmentDataBase> before = self->m_Data;
            self->SetData(chosen);
            if (onChosen) onChosen(before, chosen);
        },
        std::move(excluded));
}

EquipmentSmeltMaterialItem* EquipmentSmeltMaterialItem::Make(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({150, 150});
    go->AddComponent<engine::Image>();
    engine::GameObject* iconRoot = engine::GameObject::CreateUI("IconRoot", go);
    engine::GameObject::CreateUI("Rarity", iconRoot)->AddComponent<RarityItem>();
    engine::GameObject::CreateUI("Icon", iconRoot)->AddComponent<engine::Image>();
    MakeLabel("Level", iconRoot, "");
    MakeLabel("Rank", iconRoot, "");
    iconRoot->SetActive(false);
    MakeLabel("Add", go, "+");
    // Added last, since waking runs the one-time lookup of the children made above.
    return go->AddComponent<EquipmentSmeltMaterialItem>();
}

}  // namespace game
