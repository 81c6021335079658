#include "game/account/LoginPanel.hpp"

#include <string_view>

#include "engine/core/PlayerPrefs.hpp"
#include "game/account/LoginEntryPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
std::string Trimmed(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(SPACE) - first + 1));
}

std::string InputText(const engine::Ref<engine::InputField>& input) { return input ? input->GetText() : std::string(); }
}  // namespace

std::string LoginPanel::RememberedAccount() { return engine::PlayerPrefs::GetString(ACCOUNT_KEY); }

std::string LoginPanel::RememberedPassword() { return engine::PlayerPrefs::GetSecureString(PASSWORD_KEY); }

void LoginPanel::Remember(const std::string& account, const std::string& password) {
    engine::PlayerPrefs::SetString(ACCOUNT_KEY, account);
    engine::PlayerPrefs::SetSecureString(PASSWORD_KEY, password);
    engine::PlayerPrefs::Save();
}

void LoginPanel::OnInit() {
    if (m_LoginButton) m_LoginListener = m_LoginButton->onClick.AddListener([this] { Login().Forget(); });
}

void LoginPanel::OnShow() {
    if (AuthPanel* auth = parentPanel()) auth->SetMainContentActive(false);
    if (m_AccountInput) m_AccountInput->SetText(RememberedAccount());
    if (m_PasswordInput) m_PasswordInput->SetText(RememberedPassword());
}

engine::Task<void> LoginPanel::Login() {
    const std::string account = Trimmed(InputText(m_AccountInput));
    const std::string password = Trimmed(InputText(m_PasswordInput));
    if (account.empty()) {
        HintMessagePanel::Info(StringExtensions::Translate("账号不能为空"));
        co_return;
    }
    if (password.empty()) {
        HintMessagePanel::Info(StringExtensions::Translate("密码不能为空"));
        co_return;
    }
    HintMessagePanel::Info(StringExtensions::Translate(LoginEntryPanel::LOGGING_IN_HINT));
    auto login = TcbUtil::LoginAsync(account, password);
    const SimpleResponse response = co_await login;
    AuthPanel* auth = parentPanel();
    if (response.succeed()) {
        Remember(account, password);
        if (auth) auth->OnLoginSucceed();
        Hide();
        co_return;
    }
    const std::string message = response.msg.value_or("");
    if (message == AuthPanel::VERSION_MISMATCH_HINT) {
        if (auth) auth->ShowUpdateHint();
        co_return;
    }
    HintMessagePanel::Error(StringExtensions::Translate(message));
}

void LoginPanel::Back() {
    Hide();
    if (AuthPanel* auth = parentPanel()) auth->ShowSubPanel<LoginEntryPanel>();
}

}  // namespace game
