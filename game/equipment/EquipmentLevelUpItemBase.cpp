/*
 * Handles the equipment cells of the level-up panel, above all a piece offered as material. A tap
 * or the minus button ends in UseItem, which changes the shared item data, and that data reports
 * the experience to the panel.
 */
#include "game/equipment/EquipmentLevelUpItemBase.hpp"

#include "game/equipment/EquipmentLevelUpItemData.hpp"
#include "game/equipment/EquipmentLevelUpPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

EquipmentLevelUpPanel* EquipmentLevelUpItemBase::panel() {
    // The search is repeated for as long as it finds nothing, so the result can be null and
    // callers check it.
    if (!m_Panel) m_Panel = UIManager::FindPanel<EquipmentLevelUpPanel>();
    return m_Panel.Get();
}

void EquipmentLevelUpEquipItem::Awake() {
    EquipmentLevelUpItemBase::Awake();
    m_MinusBtn = SceneObjectExtensions::FindComponent<engine::Button>(GetGameObject(), "MinusButton");
    if (m_MinusBtn) m_MinusClick = m_MinusBtn->onClick.AddListener([this] { OnMinusBtnClick(); });
}

void EquipmentLevelUpEquipItem::Show(std::shared_ptr<EquipmentLevelUpItemData> itemData) {
    GetGameObject()->SetActive(true);
    m_ItemData = std::move(itemData);
    SetData(m_ItemData ? m_ItemData->equipmentData : nullptr);
    RefreshItem();
}

void EquipmentLevelUpEquipItem::Hide() { GetGameObject()->SetActive(false); }

void EquipmentLevelUpEquipItem::RefreshItem() {
    if (m_MinusBtn) m_MinusBtn->GetGameObject()->SetActive(m_ItemData && m_ItemData->isUsed);
}

void EquipmentLevelUpEquipItem::OnItemClick() {
    EquipmentLevelUpItemBase::OnItemClick();
    EquipmentLevelUpPanel* levelUp = panel();
    // The preview has already reached the top level, so a further piece is refused with a hint.
    if (levelUp && levelUp->isMaxLevel()) {
        HintMessagePanel::Info(StringExtensions::Translate("升级经验已达到最大"));
        return;
    }
    UseItem(true);
}

void EquipmentLevelUpEquipItem::UseItem(bool use) {
    // A second tap on a picked piece ends here, so its experience is not counted twice.
    if (!m_ItemData || m_ItemData->isUsed == use) return;
    if (m_MinusBtn) m_MinusBtn->GetGameObject()->SetActive(use);
    m_ItemData->UseItems(use ? 1 : -1);
}

void EquipmentLevelUpEquipItem::OnMinusBtnClick() {
    if (m_ItemData && m_ItemData->isUsed) UseItem(false);
}

}  // namespace game
