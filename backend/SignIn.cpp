#include "backend/SignIn.hpp"

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "backend/Protocol.hpp"
#include "engine/crypto/Random.hpp"

namespace backend {

namespace {
constexpr std::size_t TOKEN_BYTES = 24;

// The entry of `key` if it is of `env` and has not ended at `now`, else `end()` with the refusal
// in `why` ("unknown" or "ended"); an ended entry is dropped.
template <class Map>
typename Map::iterator Live(Map& credentials, const std::string& key, const std::string& env,
                            std::chrono::steady_clock::time_point now, std::string_view unknown,
                            std::string_view ended, std::string& why) {
    auto it = credentials.find(key);
    if (it == credentials.end() || it->second.who.env != env) {
        why = unknown;
        return credentials.end();
    }
    if (now < it->second.expires) return it;
    credentials.erase(it);
    why = ended;
    return credentials.end();
}
}  // namespace

SignIn::SignIn(SignInLifetimes lifetimes, ClockSource clock)
    : m_Lifetimes(lifetimes), m_Clock(clock ? std::move(clock) : ClockSource([] { return Clock::now(); })) {}

std::string SignIn::IssueTicket(const std::string& env, const std::string& uid) {
    std::string ticket = engine::crypto::RandomHex(TOKEN_BYTES);
    std::lock_guard lock(m_Mutex);
    const auto now = m_Clock();
    Purge(now);
    m_Tickets[ticket] = {{env, uid}, now + std::chrono::seconds(m_Lifetimes.ticketSeconds)};
    return ticket;
}

std::optional<std::string> SignIn::Authenticate(const std::string& env, std::string_view token, std::string& code) {
    std::lock_guard lock(m_Mutex);
    auto it = m_Access.find(std::string(token));
    if (token.empty() || it == m_Access.end() || it->second.who.env != env) {
        code = "INVALID_TOKEN";
        return std::nullopt;
    }
    if (m_Clock() >= it->second.expires) {
        code = "TOKEN_EXPIRED";
        return std::nullopt;
    }
    return it->second.who.uid;
}

void SignIn::EndSession(std::uint64_t session) {
    std::erase_if(m_Access, [session](const auto& entry) { return entry.second.session == session; });
    std::erase_if(m_Refresh, [session](const auto& entry) { return entry.second.session == session; });
}

void SignIn::Purge(Clock::time_point now) {
    auto ended = [now](const auto& entry) { return now >= entry.second.expires; };
    std::erase_if(m_Tickets, ended);
    std::erase_if(m_Access, ended);
    std::erase_if(m_Refresh, ended);
}

std::string SignIn::IssueTokens(const Identity& who, std::uint64_t session) {
    std::string accessToken = engine::crypto::RandomHex(TOKEN_BYTES);
    std::string refreshToken = engine::crypto::RandomHex(TOKEN_BYTES);
    // Ended credentials are dropped here, so that memory follows the live sessions only.
    const auto now = m_Clock();
    Purge(now);
    m_Access[accessToken] = {who, session, now + std::chrono::seconds(m_Lifetimes.accessTokenSeconds)};
    m_Refresh[refreshToken] = {who, session, now + std::chrono::seconds(m_Lifetimes.refreshTokenSeconds)};
    return boost::json::serialize(boost::json::object{{"uid", who.uid},
                                                      {"accessToken", accessToken},
                                                      {"refreshToken", refreshToken},
                                                      {"expiresIn", m_Lifetimes.accessTokenSeconds}});
}

std::string SignIn::SignInWithTicket(const std::string& env, const std::string& ticket, const std::string& requestId) {
    std::string why;
    auto it = Live(m_Tickets, ticket, env, m_Clock(), "ticket rejected", "ticket expired", why);
    if (it == m_Tickets.end()) return Reply("INVALID_TICKET", why, "null", requestId);
    Identity who = it->second.who;
    m_Tickets.erase(it);
    return Reply("", "", IssueTokens(who, ++m_LastSession), requestId);
}

std::string SignIn::Refresh(const std::string& env, const std::string& token, const std::string& requestId) {
    std::string why;
    auto it = Live(m_Refresh, token, env, m_Clock(), "refresh token rejected", "refresh token expired, sign in again",
                   why);
    if (it == m_Refresh.end()) return Reply("INVALID_REFRESH_TOKEN", why, "null", requestId);
    ++m_RefreshCount;
    RefreshToken spent = it->second;
    EndSession(spent.session);
    return Reply("", "", IssueTokens(spent.who, spent.session), requestId);
}

std::string SignIn::SignOut(const std::string& env, const std::string& refreshToken, std::string_view bearer,
                            const std::string& requestId) {
    // An expired access token still proves who signs out, so that its session ends with it.
    auto caller = m_Access.find(std::string(bearer));
    if (bearer.empty() || caller == m_Access.end() || caller->second.who.env != env)
        return Reply("INVALID_TOKEN", "access token rejected", "null", requestId);
    // Another session's token gets the answer of an unknown one: nothing is told of other users.
    auto named = m_Refresh.find(refreshToken);
    if (named == m_Refresh.end() || named->second.session != caller->second.session)
        return Reply("INVALID_REFRESH_TOKEN", "refresh token is not of the signed-in session", "null", requestId);
    EndSession(caller->second.session);
    return Reply("", "", "null", requestId);
}

std::string SignIn::Handle(const std::string& env, const std::string& action, std::string_view body,
                           std::string_view bearer, const std::string& requestId) {
    auto request = ParseObject(body);
    auto text = [&](const char* key) -> std::string {
        auto* v = request ? request->if_contains(key) : nullptr;
        return v && v->is_string() ? std::string(v->as_string()) : std::string();
    };
    std::lock_guard lock(m_Mutex);
    if (action == "signin") return SignInWithTicket(env, text("ticket"), requestId);
    if (action == "refresh") return Refresh(env, text("refreshToken"), requestId);
    if (action == "signout") return SignOut(env, text("refreshToken"), bearer, requestId);
    return Reply("NOT_FOUND", "no such route", "null", requestId);
}

void SignIn::ExpireAccessTokens() {
    std::lock_guard lock(m_Mutex);
    const auto ended = m_Clock() - std::chrono::seconds(1);
    for (auto& [token, info] : m_Access) info.expires = ended;
}

std::size_t SignIn::AccessTokenCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Access.size();
}

std::size_t SignIn::RefreshTokenCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Refresh.size();
}

std::size_t SignIn::TicketCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Tickets.size();
}

int SignIn::RefreshCount() const {
    std::lock_guard lock(m_Mutex);
    return m_RefreshCount;
}

}  // namespace backend
