/*
 * Fills one line of two texts and an optional mark, using child objects that Make builds under
 * fixed names and Bind looks up once. Both SetData overloads bind first, so they work whether or
 * not Awake has run.
 */
#include "game/equipment/EquipmentEntryItem.hpp"

#include "engine/text/Format.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void EquipmentEntryItem::Awake() { Bind(); }

// Lines made under an inactive list wake late; a line is filled before that too.
void EquipmentEntryItem::Bind() {
    if (m_Bound) return;
    m_Bound = true;
    engine::GameObject* root = GetGameObject();
    m_EntryLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "EntryLabel");
    m_ValLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "ValLabel");
    m_NewLabel = root->Find("NewLabel");
}

void EquipmentEntryItem::SetData(EntryType entryType, float val) {
    Bind();
    if (m_EntryLabel) m_EntryLabel->SetText(StringExtensions::Translate(EnumName(entryType)));
    // A value of 12.5 is written as "+12.50%"; nothing is multiplied here, so a caller holding a
    // fraction must scale it first.
    if (m_ValLabel) m_ValLabel->SetText(engine::text::Format("+{0:0.00}%", val));
    if (m_NewLabel) m_NewLabel->SetActive(false);
}

void EquipmentEntryItem::SetData(const std::string& entryStr, const std::string& valStr, bool showNewLabel) {
    Bind();
    if (m_EntryLabel) m_EntryLabel->SetText(entryStr);
    if (m_ValLabel) m_ValLabel->SetText(valStr);
    if (m_NewLabel) m_NewLabel->SetActive(showNewLabel);
}

engine::GameObject* EquipmentEntryItem::Make(engine::GameObject* parent, const std::string& name, bool withNewLabel) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    MakeLabel("EntryLabel", go, "");
    MakeLabel("ValLabel", go, "");
    // Without the mark, Bind finds no "NewLabel" and the null checks in SetData skip it.
    if (withNewLabel) {
        MakeLabel("NewLabel", go, Tr("new"))->GetGameObject()->SetActive(false);
    }
    return go;
}

}  // namespace game
