// The notice sub-panel of the minors' panel: a play-time rule or the reason why the player may not
// play now, one confirm button whose caption and action the caller sets, and an optional button to
// the real-name identification.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class AntiAddictionPanel;

// Callers show it through the host panel first (which resets it), then chain the setters.
class AAHintPanel : public UISubPanelLimitedBase<AntiAddictionPanel> {
public:
    // The caller passes a translated text.
    AAHintPanel* SetContent(const std::string& content);
    // The action may be none; a caption, when given, is used as passed, else the current one stays.
    AAHintPanel* OnConfirm(std::function<void()> callback, std::optional<std::string> confirmText = std::nullopt);
    AAHintPanel* SetCertificationButtonActive(bool active);
    // Runs the confirm action once, then closes the notice.
    void OnConfirmButtonClick();
    // Drops the confirm action unrun, closes the notice and opens the identification form.
    void OnCertificationButtonClick();

    engine::Text* GetContentLabel() const { return m_ContentLabel.Get(); }
    engine::Button* GetConfirmButton() const { return m_ConfirmButton.Get(); }
    engine::Button* GetCertificationButton() const { return m_CertificationButton.Get(); }
    engine::Text* GetConfirmLabel() const { return m_ConfirmLabel.Get(); }

    // Names of the content's elements.
    static constexpr const char* CONTENT = "Content";
    static constexpr const char* CONFIRM_BUTTON = "ConfirmButton";
    static constexpr const char* CERTIFICATION_BUTTON = "CertificationButton";
    static constexpr const char* CONFIRM_LABEL = "ConfirmButton/Label";
    static constexpr const char* TEXT_CONFIRM = "确认";

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Ref<engine::Text> m_ContentLabel;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Button> m_CertificationButton;
    engine::Ref<engine::Text> m_ConfirmLabel;
    std::function<void()> m_ConfirmCallback;  // cleared after either button
    engine::Subscription m_ConfirmListener;
    engine::Subscription m_CertificationListener;
};

}  // namespace game
