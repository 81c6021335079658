/*
 * Builds one before/after line of text and keeps its two halves in step. SetBefore decides whether
 * the line shows at all, and SetAfter respects that, so SetBefore has to run first for each new
 * piece.
 */
#include "game/equipment/EquipmentLevelUpAttrItem.hpp"

#include "engine/text/Format.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

EquipmentLevelUpAttrItem* EquipmentLevelUpAttrItem::Make(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* item = go->AddComponent<EquipmentLevelUpAttrItem>();
    item->m_BeforeLabel = MakeLabel("Before", go, "");
    item->m_ArrowGO = engine::GameObject::CreateUI("Arrow", go);
    MakeLabel("Label", item->m_ArrowGO.Get(), "→");
    item->m_AfterLabel = MakeLabel("After", go, "");
    item->m_ArrowGO->SetActive(false);
    item->m_AfterLabel->GetGameObject()->SetActive(false);
    return item;
}

std::string EquipmentLevelUpAttrItem::Text(std::uint64_t val, bool isLv) {
    return isLv ? engine::text::Format("+ {0}", val) : std::to_string(val);
}

void EquipmentLevelUpAttrItem::SetBefore(std::uint64_t val, bool isLv) {
    // Only an attribute line hides on 0. A level line stays and reads "+ 0", so a piece at level 0
    // still shows its level.
    if (val == 0 && !isLv) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    if (m_BeforeLabel) m_BeforeLabel->SetText(Text(val, isLv));
}

void EquipmentLevelUpAttrItem::SetAfter(bool isOn, std::uint64_t val, bool isLv) {
    // A hidden line stays as it is, so an attribute the piece lacks gains no after value from the
    // preview.
    if (!GetGameObject()->ActiveSelf()) return;
    if (m_ArrowGO) m_ArrowGO->SetActive(isOn);
    if (m_AfterLabel) {
        m_AfterLabel->GetGameObject()->SetActive(isOn);
        if (isOn) m_AfterLabel->SetText(Text(val, isLv));
    }
}

}  // namespace game
