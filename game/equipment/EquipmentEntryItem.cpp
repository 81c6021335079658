#include "game/equipment/EquipmentEntryItem.hpp"

#include "engine/text/Format.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

EquipmentEntryItem* EquipmentEntryItem::Make(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* item = go->AddComponent<EquipmentEntryItem>();
    item->m_EntryLabel = MakeLabel("EntryLabel", go, "");
    item->m_ValLabel = MakeLabel("ValLabel", go, "");
    item->m_NewLabel = engine::GameObject::CreateUI("New", go);
    MakeLabel("Label", item->m_NewLabel.Get(), "new");
    item->m_NewLabel->SetActive(false);
    return item;
}

void EquipmentEntryItem::SetData(EntryType entryType, float val) {
    if (m_EntryLabel) m_EntryLabel->SetText(StringExtensions::Translate(EnumName(entryType)));
    if (m_ValLabel) m_ValLabel->SetText(engine::text::Format("+{0:0.00}%", val));
    if (m_NewLabel) m_NewLabel->SetActive(false);
}

void EquipmentEntryItem::SetData(const std::string& entryStr, const std::string& valStr, bool showNewLabel) {
    if (m_EntryLabel) m_EntryLabel->SetText(entryStr);
    if (m_ValLabel) m_ValLabel->SetText(valStr);
    if (m_NewLabel) m_NewLabel->SetActive(showNewLabel);
}

}  // namespace game
