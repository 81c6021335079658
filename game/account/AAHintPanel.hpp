// The hint sub-panel of the minors' panel: a text, an optional button to the identity verification
// and a confirm button with its callback.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class AAHintPanel : public engine::Component {
public:
    // Each setter returns the panel, so calls chain.
    AAHintPanel* SetContent(const std::string& text);
    AAHintPanel* SetCertificationButtonActive(bool active);
    // The callback may be empty; a caption, when given, is used exactly as passed.
    AAHintPanel* OnConfirm(std::function<void()> callback, std::optional<std::string> confirmText = std::nullopt);

    bool isShow() const;
    void Show();
    void Hide();
    // Runs the confirm callback once and hides the sub-panel.
    void Confirm();

    engine::Ref<engine::Text> contentLabel;
    engine::Ref<engine::Button> certificationButton;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Text> confirmLabel;

protected:
    void Start() override;

private:
    void OpenCertification();

    std::function<void()> m_OnConfirm;
    engine::Subscription m_ConfirmListener;
    engine::Subscription m_CertificationListener;
};

}  // namespace game
