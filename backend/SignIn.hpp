// Sign-in of the local backend: one-use tickets, access tokens, refresh tokens that are spent on
// use, and sign-out, each with a lifetime on the sign-in clock. Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// How long each credential lives from its issue.
struct SignInLifetimes {
    int ticketSeconds = 600;
    int accessTokenSeconds = 7200;
    int refreshTokenSeconds = 30 * 24 * 3600;
};

class SignIn {
public:
    // Monotonic, so that a change of the wall clock neither ends nor extends a credential.
    using Clock = std::chrono::steady_clock;
    using ClockSource = std::function<Clock::time_point()>;

    // An empty `clock` reads `Clock::now`.
    explicit SignIn(SignInLifetimes lifetimes = {}, ClockSource clock = {});

    std::string IssueTicket(const std::string& env, const std::string& uid);
    // The user of a valid access token of `env`; otherwise nothing, with "INVALID_TOKEN" or
    // "TOKEN_EXPIRED" in `code`.
    std::optional<std::string> Authenticate(const std::string& env, std::string_view token, std::string& code);
    // The reply of /auth/<action> ("signin", "refresh", "signout"); `bearer` is the request's token.
    std::string Handle(const std::string& env, const std::string& action, std::string_view body,
                       std::string_view bearer, const std::string& requestId);
    void ExpireAccessTokens();
    int RefreshCount() const;
    // Credentials held in memory, ended ones not yet purged included.
    std::size_t AccessTokenCount() const;
    std::size_t RefreshTokenCount() const;
    std::size_t TicketCount() const;

private:
    struct Identity {
        std::string env, uid;
    };
    struct Ticket {
        Identity who;
        Clock::time_point expires;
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
        Clock::time_point expires;
    };
    // The callers of these hold the lock.
    std::string SignInWithTicket(const std::string& env, const std::string& ticket, const std::string& requestId);
    std::string Refresh(const std::string& env, const std::string& token, const std::string& requestId);
    std::string SignOut(const std::string& env, const std::string& refreshToken, std::string_view bearer,
                        const std::string& requestId);
    // The data of a successful sign-in or refresh.
    std::string IssueTokens(const Identity& who, std::uint64_t session);
    // Ends the access and refresh tokens of `session`.
    void EndSession(std::uint64_t session);
    // Drops every credential that has ended.
    void Purge(Clock::time_point now);

    const SignInLifetimes m_Lifetimes;
    const ClockSource m_Clock;
    mutable std::mutex m_Mutex;  // guards everything below
    std::map<std::string, Ticket> m_Tickets;
    std::map<std::string, AccessToken> m_Access;
    std::map<std::string, RefreshToken> m_Refresh;
    int m_RefreshCount = 0;
    std::uint64_t m_LastSession = 0;
};

}  // namespace backend
