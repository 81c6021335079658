#include "game/roster/CharacterSimpleInfoPanel.hpp"

#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void CharacterSimpleInfoPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_TitleImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "Window/TitleImage");
    m_TitleText = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/TitleText");
    m_Text = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Text");
}

void CharacterSimpleInfoPanel::OnShow() {
    UIPanelBase::OnShow();
    if (m_TitleImage) m_TitleImage->GetGameObject()->SetActive(false);
    if (m_TitleText) m_TitleText->GetGameObject()->SetActive(false);
    SetDescriptionAlignment(engine::TextAnchor::MiddleCenter);
}

CharacterSimpleInfoPanel* CharacterSimpleInfoPanel::SetTitleIcon(const std::string& sprite) {
    if (m_TitleImage) {
        m_TitleImage->SetSprite(sprite);
        m_TitleImage->GetGameObject()->SetActive(true);
    }
    return this;
}

CharacterSimpleInfoPanel* CharacterSimpleInfoPanel::SetTitleText(const std::string& text) {
    if (m_TitleText) {
        m_TitleText->SetText(text);
        m_TitleText->GetGameObject()->SetActive(true);
    }
    return this;
}

CharacterSimpleInfoPanel* CharacterSimpleInfoPanel::SetDescription(const std::string& text) {
    if (m_Text) m_Text->SetText(text);
    return this;
}

CharacterSimpleInfoPanel* CharacterSimpleInfoPanel::SetDescriptionAlignment(engine::TextAnchor alignment) {
    if (m_Text) m_Text->SetAlignment(alignment);
    return this;
}

void RegisterCharacterSimpleInfoPanelContent() {
    RegisterPanelContent<CharacterSimpleInfoPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {600, 300});
        engine::GameObject* image = engine::GameObject::CreateUI("TitleImage", window);
        image->AddComponent<engine::Image>();
        image->SetActive(false);
        MakeLabel("TitleText", window, "")->GetGameObject()->SetActive(false);
        MakeLabel("Text", window, "");
        engine::Button* close = MakeButton("CloseButton", window, StringExtensions::Translate("关闭"));
        close->GetGameObject()->GetRectTransform()->SetAnchoredPosition({250, 120});
        close->GetGameObject()->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace game
