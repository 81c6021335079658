/*
 * Binds the trade centre's built objects to the panel's fields, locks the level-up and keeps the
 * red dot in step with the equipment trade. OnAwake does the lookups and wires the trade button to
 * its sub-panel. OnShow and RefreshEquipmentTrade then recompute the dot from the same static
 * check. Parts that weren't found stay null, so the uses here are guarded.
 */
#include "game/equipment/TradeCenterPanel.hpp"

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/equipment/EquipmentTradePanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

// A missing object leaves the field untouched; an object that exists without the component assigns
// whatever GetComponent returns.
template <class C>
void FindCentrePart(engine::GameObject* root, const char* path, engine::Ref<C>& field) {
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<C>();
}

}  // namespace

bool TradeCenterPanel::CheckRedDot() { return EquipmentTradePanel::CheckRedDot(); }

EquipmentTradePanel* TradeCenterPanel::equipmentTradePanel() { return FindSubPanel<EquipmentTradePanel>(); }

// The dot is updated even when the trade sub-panel isn't found, since its check is static and
// needs no panel.
void TradeCenterPanel::RefreshEquipmentTrade(bool sort) {
    if (EquipmentTradePanel* trade = equipmentTradePanel()) trade->RefreshUI(sort);
    if (m_EquipmentTradeRedDot) m_EquipmentTradeRedDot->SetIsShow(CheckRedDot());
}

void TradeCenterPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* root = GetGameObject();
    FindCentrePart(root, "Window/LevelLabel", m_LevelLabel);
    FindCentrePart(root, "Window/LevelUpButton", m_LevelUpButton);
    FindCentrePart(root, "Window/LevelUpButton", m_LevelUpLockableItem);
    FindCentrePart(root, "Window/EquipmentTradeButton", m_EquipmentTradeButton);
    FindCentrePart(root, "Window/EquipmentTradeButton/RedDot", m_EquipmentTradeRedDot);
    if (m_LevelUpLockableItem) {
        // Locked on waking, and nothing here unlocks it again.
        m_LevelUpLockableItem->SetIsLocked(true);
        m_LevelUpLockableItem->SetLockedInfo(StringExtensions::Translate("暂未开放"));
    }
    if (m_LevelLabel) m_LevelLabel->SetText(StringExtensions::Translate("等级") + engine::text::Format("：{0}", LEVEL));
    if (m_EquipmentTradeButton)
        m_TradeListener = m_EquipmentTradeButton->onClick.AddListener([this] { ShowSubPanel<EquipmentTradePanel>(); });
}

void TradeCenterPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    if (m_EquipmentTradeRedDot) m_EquipmentTradeRedDot->SetIsShow(CheckRedDot());
}

}  // namespace game
