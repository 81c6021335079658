/*
 * Reads and checks a form with a mobile number, a captcha and a repeated password, and requests
 * the captcha. While shown, the panel follows the shared countdown, which switches the request
 * button on and off. Requests pass through Answer, which turns standard exceptions into ordinary
 * failed responses, so the caller needs one path for its hint.
 */
#include "game/account/CaptchaFormPanel.hpp"

#include <exception>

#include "engine/net/Result.hpp"
#include "engine/text/Format.hpp"
#include "game/account/LoginPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void CaptchaFormPanel::BindButtons(engine::Button* formButton, std::function<void()> send) {
    if (m_RequestCaptchaButton)
        m_RequestListener = m_RequestCaptchaButton->onClick.AddListener([this] { RequestCaptcha().Forget(); });
    if (formButton) m_FormListener = formButton->onClick.AddListener(std::move(send));
}

void CaptchaFormPanel::OnShow() {
    m_TimerAction = TcbUtil::captchaTimer().Subscribe([this](const int& seconds) { RefreshRequestStatus(seconds); });
}

// Ends the subscription so that a hidden panel no longer reacts to ticks; OnShow makes a new one.
void CaptchaFormPanel::OnHide() { m_TimerAction.Dispose(); }

// At 30 the button is off, the label shows the 30 and the caption is hidden; at 0 the button and
// caption return and the label goes.
void CaptchaFormPanel::RefreshRequestStatus(int captchaTimer) {
    if (m_RequestCaptchaButton) m_RequestCaptchaButton->SetInteractable(captchaTimer == 0);
    if (engine::TextBase* label = m_TimerLabel.Get()) {
        label->GetGameObject()->SetActive(captchaTimer > 0);
        label->SetText(StringExtensions::TranslateFormat(COUNTDOWN_KEY, captchaTimer));
    }
    if (m_RequestLabel) m_RequestLabel->SetActive(captchaTimer == 0);
}

engine::Task<void> CaptchaFormPanel::RequestCaptcha() {
    const std::string mobile = Text(m_MobileInput);
    if (mobile.empty()) {
        ShowEmptyFieldHint("手机号");
        co_return;
    }
    auto request = Answer(TcbUtil::RequestSmsCaptchaAsync(mobile));
    const SimpleResponse response = co_await request;
    // Success and failure both end in this hint. The button is not touched here: it changes only
    // when the countdown reports a value.
    HintMessagePanel::Info(StringExtensions::Translate(response.msg.value_or("")));
}

// The checks run from top to bottom and stop at the first failure, so one hint appears at a time.
// Text is taken as typed, without trimming, so a lone space counts as filled in.
std::optional<CaptchaFormPanel::Form> CaptchaFormPanel::ReadCheckedForm() const {
    Form form{Text(m_MobileInput), Text(m_CaptchaInput), Text(m_PasswordInput), Text(m_Password2Input)};
    if (form.mobile.empty()) {
        ShowEmptyFieldHint("手机号");
        return std::nullopt;
    }
    if (form.captcha.empty()) {
        ShowEmptyFieldHint("验证码");
        return std::nullopt;
    }
    if (form.password.empty() || form.password2.empty()) {
        ShowEmptyFieldHint("密码");
        return std::nullopt;
    }
    if (form.password != form.password2) {
        HintMessagePanel::Info(StringExtensions::Translate("两次输入的密码不一致"));
        return std::nullopt;
    }
    return form;
}

// Handlers are tried in order: a network failure gets a fixed text, other standard exceptions keep
// their own message, and anything else still reaches the awaiting caller.
engine::Task<SimpleResponse> CaptchaFormPanel::Answer(engine::Task<SimpleResponse> call) {
    try {
        co_return co_await call;
    } catch (const engine::net::NetException&) {
        co_return SimpleResponse::FromError("网络异常");
    } catch (const std::exception& e) {
        co_return SimpleResponse::FromError(e.what());
    }
}

void CaptchaFormPanel::ShowLoginPanel() {
    Hide();
    if (AuthPanel* auth = parentPanel()) auth->ShowSubPanel<LoginPanel>();
}

// A missing input reads as empty, so the form check reports it like a field left blank.
std::string CaptchaFormPanel::Text(const engine::Ref<engine::InputField>& input) {
    return input ? input->GetText() : std::string();
}

void CaptchaFormPanel::ShowEmptyFieldHint(const char* field) {
    HintMessagePanel::Info(StringExtensions::TranslateAppend(field, {"不能为空"}));
}

}  // namespace game
