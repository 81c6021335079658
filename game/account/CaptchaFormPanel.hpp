// The shared form of RegisterPanel and ResetPasswordPanel: mobile number, SMS captcha and the password
// twice, the captcha button with the application's one 30-second countdown, and the field checks.
#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/net/SimpleResponse.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class CaptchaFormPanel : public UISubPanelLimitedBase<AuthPanel> {
public:
    // The countdown's text key; it holds its number, so it stays apart from the unit "秒".
    static constexpr const char* COUNTDOWN_KEY = "{0}秒";
    // The request button takes input only at 0; the label shows the seconds left above 0.
    void RefreshRequestStatus(int captchaTimer);
    engine::Task<void> RequestCaptcha();

    // Content, set from the layout.
    engine::Ref<engine::InputField> m_MobileInput;
    engine::Ref<engine::InputField> m_CaptchaInput;
    engine::Ref<engine::InputField> m_PasswordInput;
    engine::Ref<engine::InputField> m_Password2Input;
    engine::Ref<engine::Button> m_RequestCaptchaButton;
    engine::Ref<engine::TextBase> m_TimerLabel;
    engine::Ref<engine::GameObject> m_RequestLabel;  // the caption shown while a captcha may be asked for

protected:
    struct Form {
        std::string mobile, captcha, password, password2;
    };

    // Binds the captcha button and `formButton` to `send`.
    void BindButtons(engine::Button* formButton, std::function<void()> send);
    void OnShow() override;
    void OnHide() override;
    // The inputs as typed, or none after the hint of the first failed check.
    std::optional<Form> ReadCheckedForm() const;
    // The account service's answer; a failed request becomes a failure with its message.
    static engine::Task<SimpleResponse> Answer(engine::Task<SimpleResponse> call);
    void ShowLoginPanel();

    static std::string Text(const engine::Ref<engine::InputField>& input);
    static void ShowEmptyFieldHint(const char* field);

private:
    engine::Disposable m_TimerAction;  // the countdown subscription while shown
    engine::Subscription m_RequestListener;
    engine::Subscription m_FormListener;
};

}  // namespace game
