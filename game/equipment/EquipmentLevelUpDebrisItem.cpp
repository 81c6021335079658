/*
 * Shows a stack of material and turns taps into picks. The item holds no count of its own: taps
 * and the minus button go through UseItems to the shared item data, which tells the panel about
 * the experience, and RefreshItem then draws the result.
 */
#include "game/equipment/EquipmentLevelUpDebrisItem.hpp"

#include "engine/text/Format.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentLevelUpItemData.hpp"
#include "game/equipment/EquipmentLevelUpPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void EquipmentLevelUpDebrisItem::Awake() {
    engine::GameObject* go = GetGameObject();
    DebrisIcon = SceneObjectExtensions::FindComponent<engine::Image>(go, "Icon");
    m_CountLabel = SceneObjectExtensions::FindComponent<engine::Text>(go, "Count");
    m_MinusBtn = SceneObjectExtensions::FindComponent<engine::Button>(go, "MinusButton");
    if (m_MinusBtn) m_MinusClick = m_MinusBtn->onClick.AddListener([this] { OnMinusBtnClick(); });
}

void EquipmentLevelUpDebrisItem::Show(std::shared_ptr<EquipmentLevelUpItemData> itemData) {
    GetGameObject()->SetActive(true);
    m_ItemData = std::move(itemData);
    RefreshItem();
}

void EquipmentLevelUpDebrisItem::Hide() { GetGameObject()->SetActive(false); }

void EquipmentLevelUpDebrisItem::RefreshItem() {
    if (!m_ItemData) return;
    const EquipmentLevelUpItemData& d = *m_ItemData;
    if (m_CountLabel)
        m_CountLabel->SetText(d.useCount == 0 ? std::to_string(d.totalCount)
                                              : engine::text::Format("{0}/{1}", d.useCount, d.totalCount));
    // An empty stack hides the whole item, even right after Show has activated it.
    GetGameObject()->SetActive(d.totalCount != 0);
    if (DebrisIcon)
        if (auto row = ConfigLoader::FindItemConfig(static_cast<int>(d.crystalType)))
            AsyncLoadExtensions::LoadSprite(DebrisIcon.Get(), row->iconPath());
    if (m_MinusBtn) m_MinusBtn->GetGameObject()->SetActive(d.useCount != 0);
}

void EquipmentLevelUpDebrisItem::UseItems(int count) {
    if (!m_ItemData) return;
    // A fully picked stack takes no more but can still give back: at 5/5 a count of 1 does
    // nothing, while -1 leads to 4/5.
    if (count < 0 || m_ItemData->useCount != m_ItemData->totalCount) {
        m_ItemData->UseItems(count);
        RefreshItem();
    }
}

void EquipmentLevelUpDebrisItem::OnPointerClick(engine::PointerEventData&) {
    // The maximum is checked only when picking. The minus button skips this check, so units can
    // still be taken back once the preview has reached the top. Without a panel the pick goes
    // ahead.
    EquipmentLevelUpPanel* levelUp = m_ItemData ? m_ItemData->panel() : nullptr;
    if (levelUp && levelUp->isMaxLevel()) {
        HintMessagePanel::Info(StringExtensions::Translate("升级经验已达到最大"));
        return;
    }
    UseItems(1);
}

}  // namespace game
