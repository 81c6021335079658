/*
 * Keeps an item's locked look and its click answer in step with its lock state. SetIsLocked
 * updates the control, material and lock object together, and a click then goes to one of two
 * overridable handlers.
 */
#include "game/ui/LockableUIItem.hpp"

#include "game/battle/EffectFactory.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void LockableUIItem::SetIsLocked(bool locked) {
    m_IsLocked = locked;
    if (engine::Selectable* control = GetSelectable()) {
        control->SetInteractable(!locked);
        if (engine::Graphic* graphic = control->TargetGraphic())
            graphic->SetMaterialName(locked ? EffectFactory::UIGrayscale : std::string());
    }
    if (m_LockObject) m_LockObject->SetActive(locked);
}

void LockableUIItem::OnPointerClick(engine::PointerEventData& e) {
    UIItem::OnPointerClick(e);
    // Asks the virtual isLocked() and not the field, so a subclass that computes its lock state
    // also decides the click.
    if (isLocked()) OnLockedClick();
    else OnNormalClick();
}

void LockableUIItem::OnLockedClick() { HintMessagePanel::Info(m_LockedInfo.empty() ? GetLockedInfo() : m_LockedInfo); }

std::string LockableUIItem::GetLockedInfo() const { return StringExtensions::Translate("未解锁"); }

LockableUIItem* LockableUIItem::SetLockedInfo(std::string lockedInfo) {
    m_LockedInfo = std::move(lockedInfo);
    return this;
}

}  // namespace game
