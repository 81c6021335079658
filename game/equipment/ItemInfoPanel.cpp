#include "game/equipment/ItemInfoPanel.hpp"

#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void InfoPanelBase::SetData(std::shared_ptr<ItemDataBase> itemData, ItemOperateMode operateMode) {
    m_ItemData = std::move(itemData);
    m_OperateMode = operateMode;
}

void ItemInfoPanel::SetData(std::shared_ptr<ItemDataBase> itemData, ItemOperateMode operateMode) {
    InfoPanelBase::SetData(itemData, operateMode);
    if (!itemData) return;
    SetData(itemData->iconPath(), itemData->GetName(), itemData->GetDescription(), itemData->count, itemData->rarity);
}

void ItemInfoPanel::SetData(const std::string& iconPath, const std::string& name, const std::string& description,
                            int count, int rarity) {
    m_Rarity = rarity;
    if (auto* icon = m_Icon.Get()) AsyncLoadExtensions::LoadSprite(icon, iconPath);
    if (auto* label = m_NameLabel.Get()) {
        label->SetText(name);
        label->SetColor(RarityItem::GetRarityColor(rarity));
    }
    if (auto* label = m_DescriptionLabel.Get()) label->SetText(description);
    if (auto* label = m_CountLabel.Get()) {
        label->GetGameObject()->SetActive(count >= 2);
        label->SetText(std::to_string(count));
    }
}

void ItemInfoPanel::OnAwake() {
    engine::GameObject* window = GetGameObject()->Find("Window");
    m_Icon = window->Find("Icon")->GetComponent<engine::Image>();
    m_NameLabel = window->Find("Name")->GetComponent<engine::Text>();
    m_DescriptionLabel = window->Find("Description")->GetComponent<engine::Text>();
    m_CountLabel = window->Find("Count")->GetComponent<engine::Text>();
    m_ConfirmButton = window->Find("ConfirmButton")->GetComponent<engine::Button>();
    m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { HideSelf(); });
}

namespace {

void BuildItemInfoPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {700, 500});
    engine::GameObject::CreateUI("Icon", window)->AddComponent<engine::Image>();
    MakeLabel("Name", window, "");
    MakeLabel("Description", window, "");
    MakeLabel("Count", window, "");
    MakeButton("ConfirmButton", window, "确定");
}

}  // namespace

void RegisterItemInfoPanelContent() { RegisterPanelContent<ItemInfoPanel>(BuildItemInfoPanel); }

}  // namespace game
