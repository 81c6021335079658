// Sign-in of the local backend: one-use tickets, access tokens with a lifetime, refresh tokens
// that are spent on use, and sign-out. Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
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
    // Access tokens held in memory, expired ones not yet dropped included.
    std::size_t AccessTokenCount() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Identity {
        std::string env, uid;
    };
    // A sign-in and the refreshes that follow it share one session; a refresh or a sign-out ends
    // every older access token of the session.
    struct AccessToken {
        Identity who;
        std::uint64_t session = 0;
        Clock::time_point expires;
    };
    struct RefreshToken {
        Identity who;
        std::uint64_t session = 0;
    };
    // The user of an access token of `env`, expired or not.
    std::optional<std::string> Holder(const std::string& env, std::string_view token);
    // The data of a successful sign-in or refresh; the caller holds the lock.
    std::string IssueTokens(const Identity& who, std::uint64_t session);
    // Drops the access tokens of `session`; the caller holds the lock.
    void Revoke(std::uint64_t session);

    const int m_AccessTokenSeconds;
    mutable std::mutex m_Mutex;  // guards everything below
    std::map<std::string, Identity> m_Tickets;
    std::map<std::string, AccessToken> m_Access;
    std::map<std::string, RefreshToken> m_Refresh;
    int m_RefreshCount = 0;
    std::uint64_t m_LastSession = 0;
};

}  // namespace backend
