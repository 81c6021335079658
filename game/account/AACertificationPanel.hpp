// The identity-verification sub-panel of the minors' panel: checks the name and number formats,
// then submits them.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/SimpleResponse.hpp"

namespace game {

class AACertificationPanel : public engine::Component {
public:
    bool isShow() const;
    void Show();
    void Hide();
    // The format checks, then the verification; the message label shows what went wrong. A verified
    // account closes the sub-panel.
    engine::Task<SimpleResponse> SubmitAsync();

    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::InputField> idCardInput;
    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::Text> messageLabel;

    static constexpr const char* TEXT_BAD_NAME = "姓名格式错误";
    static constexpr const char* TEXT_BAD_ID_CARD = "身份证号码格式错误";

protected:
    void Start() override;

private:
    void ShowMessage(const std::string& text);

    engine::Subscription m_SubmitListener;
};

}  // namespace game
