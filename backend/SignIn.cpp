#include "backend/SignIn.hpp"

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "backend/Protocol.hpp"
#include "engine/crypto/Random.hpp"

namespace backend {

namespace {
constexpr std::size_t TOKEN_BYTES = 24;
}  // namespace

std::string SignIn::IssueTicket(const std::string& env, const std::string& uid) {
    std::string ticket = engine::crypto::RandomHex(TOKEN_BYTES);
    std::lock_guard lock(m_Mutex);
    m_Tickets[ticket] = {env, uid};
    return ticket;
}

std::optional<std::string> SignIn::Authenticate(const std::string& env, std::string_view token, std::string& code) {
    std::lock_guard lock(m_Mutex);
    auto it = m_Access.find(std::string(token));
    if (token.empty() || it == m_Access.end() || it->second.who.env != env) {
        code = "INVALID_TOKEN";
        return std::nullopt;
    }
    if (Clock::now() >= it->second.expires) {
        code = "TOKEN_EXPIRED";
        return std::nullopt;
    }
    return it->second.who.uid;
}

std::optional<std::string> SignIn::Holder(const std::string& env, std::string_view token) {
    std::lock_guard lock(m_Mutex);
    auto it = m_Access.find(std::string(token));
    if (token.empty() || it == m_Access.end() || it->second.who.env != env) return std::nullopt;
    return it->second.who.uid;
}

std::string SignIn::IssueTokens(const Identity& who) {
    std::string accessToken = engine::crypto::RandomHex(TOKEN_BYTES);
    std::string refreshToken = engine::crypto::RandomHex(TOKEN_BYTES);
    m_Access[accessToken] = {who, Clock::now() + std::chrono::seconds(m_AccessTokenSeconds)};
    m_Refresh[refreshToken] = who;
    return boost::json::serialize(boost::json::object{{"uid", who.uid},
                                                      {"accessToken", accessToken},
                                                      {"refreshToken", refreshToken},
                                                      {"expiresIn", m_AccessTokenSeconds}});
}

std::string SignIn::Handle(const std::string& env, const std::string& action, std::string_view body,
                           std::string_view bearer, const std::string& requestId) {
    auto request = ParseObject(body);
    auto text = [&](const char* key) -> std::string {
        auto* v = request ? request->if_contains(key) : nullptr;
        return v && v->is_string() ? std::string(v->as_string()) : std::string();
    };
    std::string code;
    std::optional<std::string> uid;
    if (action == "signout") {
        uid = Authenticate(env, bearer, code);
        // An expired access token still proves who signs out: the refresh token must not outlive it.
        if (!uid && code == "TOKEN_EXPIRED") uid = Holder(env, bearer);
    }
    std::lock_guard lock(m_Mutex);
    if (action == "signin") {
        auto it = m_Tickets.find(text("ticket"));
        if (it == m_Tickets.end() || it->second.env != env)
            return Reply("INVALID_TICKET", "ticket rejected", "null", requestId);
        Identity who = it->second;
        m_Tickets.erase(it);
        return Reply("", "", IssueTokens(who), requestId);
    }
    if (action == "refresh") {
        auto it = m_Refresh.find(text("refreshToken"));
        if (it == m_Refresh.end() || it->second.env != env)
            return Reply("INVALID_REFRESH_TOKEN", "refresh token rejected", "null", requestId);
        ++m_RefreshCount;
        Identity who = it->second;
        m_Refresh.erase(it);
        return Reply("", "", IssueTokens(who), requestId);
    }
    if (action == "signout") {
        if (!uid) return Reply(code, "access token rejected", "null", requestId);
        auto it = m_Refresh.find(text("refreshToken"));
        if (it != m_Refresh.end() && it->second.env == env && it->second.uid == *uid) m_Refresh.erase(it);
        m_Access.erase(std::string(bearer));
        return Reply("", "", "null", requestId);
    }
    return Reply("NOT_FOUND", "no such route", "null", requestId);
}

void SignIn::ExpireAccessTokens() {
    std::lock_guard lock(m_Mutex);
    for (auto& [token, info] : m_Access) info.expires = Clock::now() - std::chrono::seconds(1);
}

int SignIn::RefreshCount() const {
    std::lock_guard lock(m_Mutex);
    return m_RefreshCount;
}

}  // namespace backend
