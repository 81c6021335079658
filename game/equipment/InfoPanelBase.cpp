/*
 * Fills the widgets that the item pop-ups share from one record and one operate mode. OnAwake
 * finds the widgets by path, the setters store the record and the mode, and RefreshStatus, which
 * derived panels can extend, writes them out. The paths depend on the names that BuildBase gives
 * the children, so the two must change together. The remembered cell matters again when the buy
 * button is clicked.
 */
#include "game/equipment/InfoPanelBase.hpp"
#include "game/ui/SceneObjectExtensions.hpp"

#include "game/equipment/DiamondItem.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/shop/StoreItemGrid.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void InfoPanelBase::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_Icon = SceneObjectExtensions::FindComponent<engine::Image>(root, "Window/Icon");
    m_NameLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Name");
    m_DescLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Description");
    m_TypeLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Type");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Level");
    m_CountLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Count");
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(root, "Window/Rarity");
    m_DiamondItem = SceneObjectExtensions::FindComponent<DiamondItem>(root, "Window/Diamond");
    m_BuyButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/BuyButton");
    m_BuyButtonLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/BuyButton/Label");
    m_BuyButtonCurrencyIcon =
        SceneObjectExtensions::FindComponent<engine::Image>(root, "Window/BuyButton/CurrencyIcon");
    if (m_BuyButton) m_BuyClick = m_BuyButton->onClick.AddListener([this] { OnBuyButtonClick(); });
}

// The record and the mode are both stored before RefreshStatus, which reads them together: the buy
// button's visibility depends on the mode, the rest on the record.
InfoPanelBase* InfoPanelBase::SetData(std::shared_ptr<ItemDataBase> itemData, ItemOperateMode operateMode) {
    SetData(std::move(itemData));
    m_OperateMode = operateMode;
    RefreshStatus();
    return this;
}

// A null cell clears the record and falls back to ShowOnly, the mode without a buy button.
InfoPanelBase* InfoPanelBase::SetItemGrid(ItemGrid* itemGrid) {
    m_ItemGrid = itemGrid;
    SetData(itemGrid ? itemGrid->data() : nullptr);
    m_OperateMode = itemGrid ? itemGrid->operateMode : ItemOperateMode::ShowOnly;
    RefreshStatus();
    return this;
}

// RefreshStatus only shows or hides the buy button and leaves its label and icon alone, so the
// price set here survives a refresh.
InfoPanelBase* InfoPanelBase::SetStoreInfo(const std::string& priceStr, const std::string& icon) {
    if (m_BuyButtonLabel) m_BuyButtonLabel->SetText(priceStr);
    if (m_BuyButtonCurrencyIcon) AsyncLoadExtensions::LoadSprite(m_BuyButtonCurrencyIcon.Get(), icon);
    return this;
}

void InfoPanelBase::RefreshStatus() {
    const std::shared_ptr<ItemDataBase>& item = data();
    if (!item) return;
    if (m_Icon) AsyncLoadExtensions::LoadSprite(m_Icon.Get(), item->iconPath());
    if (m_NameLabel) m_NameLabel->SetText(item->GetName());
    if (m_DescLabel) m_DescLabel->SetText(item->GetDescription());
    if (m_LevelLabel) m_LevelLabel->SetText(item->GetLevelString());
    if (m_RarityItem) m_RarityItem->SetRarity(item->rarity);
    // This base reads no diamond rank from the record, so it writes 0 to clear what a reused panel
    // showed before.
    if (m_DiamondItem) m_DiamondItem->SetDiamondRank(0);
    SetCountText(item->count);
    if (m_BuyButton) m_BuyButton->GetGameObject()->SetActive(m_OperateMode == ItemOperateMode::Store);
}

// A count of 1 clears the label and a count of 2 shows "2", so a single item carries no number.
void InfoPanelBase::SetCountText(int count) {
    if (m_CountLabel) m_CountLabel->SetText(count < 2 ? std::string() : std::to_string(count));
}

void InfoPanelBase::OnBuyButtonClick() {
    // The cast gives null for no cell and for a cell that is not a store slot. Nothing is bought
    // then, but the panel still closes.
    if (auto* store = dynamic_cast<StoreItemGrid*>(m_ItemGrid.Get())) store->Buy();
    HideSelf();
}

void InfoPanelBase::BuildBase(engine::GameObject* window) {
    engine::GameObject::CreateUI("Icon", window)->AddComponent<engine::Image>();
    MakeLabel("Name", window, "");
    MakeLabel("Description", window, "");
    MakeLabel("Type", window, "");
    MakeLabel("Level", window, "");
    MakeLabel("Count", window, "");
    engine::GameObject::CreateUI("Rarity", window)->AddComponent<RarityItem>();
    DiamondItem::Make(window);
    engine::Button* buy = MakeButton("BuyButton", window, "");
    engine::GameObject::CreateUI("CurrencyIcon", buy->GetGameObject())->AddComponent<engine::Image>();
    // Hidden until RefreshStatus runs in Store mode.
    buy->GetGameObject()->SetActive(false);
}

}  // namespace game
