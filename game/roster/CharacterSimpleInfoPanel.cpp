/*
 * Builds a small closable window holding an image and a label, and fills both on request. The
 * registration lambda creates the nodes, OnAwake picks them up by path, and the setters write
 * through those references, so setter text or sprites reach the screen only once OnAwake has run.
 */
#include "game/roster/CharacterSimpleInfoPanel.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void CharacterSimpleInfoPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    // The node names must match those given at registration. A missing node leaves its reference
    // null, and the matching setter then changes nothing but still returns the panel for chaining.
    if (engine::GameObject* go = root->Find("Window/TitleImage")) m_TitleImage = go->GetComponent<engine::Image>();
    if (engine::GameObject* go = root->Find("Window/Text")) m_Text = go->GetComponent<engine::Text>();
}

CharacterSimpleInfoPanel* CharacterSimpleInfoPanel::SetTitleIcon(const std::string& sprite) {
    if (m_TitleImage) {
        m_TitleImage->SetSprite(sprite);
        // Activated on each call, so the image shows even if its object had been switched off.
        m_TitleImage->GetGameObject()->SetActive(true);
    }
    return this;
}

CharacterSimpleInfoPanel* CharacterSimpleInfoPanel::SetDescription(const std::string& text) {
    if (m_Text) m_Text->SetText(text);
    return this;
}

void RegisterCharacterSimpleInfoPanelContent() {
    RegisterPanelContent<CharacterSimpleInfoPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {500, 240});
        engine::GameObject::CreateUI("TitleImage", window)->AddComponent<engine::Image>();
        MakeLabel("Text", window, "");
        MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))->GetGameObject()->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace game
