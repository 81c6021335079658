// Sign-in of the local backend: one-use tickets, access tokens with a lifetime, refresh tokens
// that are spent on use, and sign-out. Thread-safe.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class SignIn {
public:
    explicit SignIn(int accessTokenSeconds) : m_AccessTokenSeconds(accessTokenSeconds) {}

    std::string IssueTicket(const std::string& env, const std::string& uid);
    // The user of a valid access token of `env`; otherwise nothing, with "INVALID_TOKEN" or
    // "TOKEN_EXPIRED" in `code`.
    std::optional<std::string> Authenticate(const std::string& env, std::string_view token, std::string& code);
    // The reply of /auth/<action> ("signin", "refresh", "signout"); `bearer` is the request's token.
    std::string Handle(const std::string& env, const std::string& action, std::string_view body,
                       std::string_view bearer, const std::string& requestId);
    void ExpireAccessTokens();
    int RefreshCount() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Identity {
        std::string env, uid;
    };
    struct AccessToken {
        Identity who;
        Clock::time_point expires;
    };
    // The user of an access token of `env`, expired or not.
    std::optional<std::string> Holder(const std::string& env, std::string_view token);
    // The data of a successful sign-in or refresh; the caller holds the lock.
    std::string IssueTokens(const Identity& who);

    const int m_AccessTokenSeconds;
    mutable std::mutex m_Mutex;  // guards everything below
    std::map<std::string, Identity> m_Tickets;
    std::map<std::string, AccessToken> m_Access;
    std::map<std::string, Identity> m_Refresh;
    int m_RefreshCount = 0;
};

}  // namespace backend
