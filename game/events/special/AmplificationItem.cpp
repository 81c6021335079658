/*
 * Builds one selectable amplification cell and turns its toggle's change into an event that
 * carries the cell itself. Create makes the object tree, Awake binds to it by child name, and
 * SetType fills in the name and icon.
 */
#include "game/events/special/AmplificationItem.hpp"

#include <string>

#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

AmplificationItem* AmplificationItem::Create(engine::GameObject* parent, int slot) {
    engine::Toggle* toggle = MakeToggle("AmplificationItem" + std::to_string(slot), parent, "");
    engine::GameObject* go = toggle->GetGameObject();
    // Slots 0, 1 and 2 land at x -300, 0 and 300; slot 3 starts again at -300.
    go->GetRectTransform()->SetAnchoredPosition({-300.0f + 300.0f * static_cast<float>(slot % 3), 0});
    engine::GameObject* icon = engine::GameObject::CreateUI("IconImage", go);
    icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
    // Added after the icon child, which Awake looks up by name.
    return go->AddComponent<AmplificationItem>();
}

std::string AmplificationItem::IconName(AmplificationType type) { return "Icon_" + EnumName(type); }

void AmplificationItem::Awake() {
    if (engine::GameObject* label = GetGameObject()->Find("Label")) m_NameLabel = label->GetComponent<engine::Text>();
    if (engine::GameObject* icon = GetGameObject()->Find("IconImage")) m_IconImage = icon->GetComponent<engine::Image>();
    if (engine::Toggle* t = toggle())
        m_ToggleListener = t->onValueChanged.AddListener([this](bool on) {
            // Switching off is ignored, so moving the selection reports just the newly chosen
            // cell.
            if (on) onSelected.Invoke(this);
        });
}

engine::Toggle* AmplificationItem::toggle() {
    if (!m_Toggle) m_Toggle = GetComponent<engine::Toggle>();
    return m_Toggle.Get();
}

void AmplificationItem::SetType(AmplificationType type) {
    m_Type = type;
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::Translate(EnumName(type)));
    if (m_IconImage) m_IconImage->SetSprite(IconName(type));
}

}  // namespace game
