/*
 * Answers account requests in place of a real service: the constructor registers a handler for
 * each command on the local backend, and every reply is a JSON text with a code and a message,
 * plus data on success. Handlers added through reg, and the one for fetchUserData, record the call
 * with Note before they do their work; fetchServerList is not recorded. Tests prepare accounts and
 * failures and read back calls and avatars through the public methods, while handlers use the same
 * members on the backend's thread, so both sides lock m_Mutex. The handlers capture this, so the
 * object must outlive their last call.
 */
#include "tests/support/AccountBackend.hpp"

#include <tuple>

#include <boost/json.hpp>

namespace testsupport {

namespace json = boost::json;

namespace {
// Success is code 1 and failure code 0. A refusal is therefore still a well-formed reply, and one
// made by Fail has no "data" key at all.
std::string Ok(const json::value& data) {
    return json::serialize(json::object{{"code", 1}, {"msg", ""}, {"data", data}});
}
std::string Fail(const std::string& msg) { return json::serialize(json::object{{"code", 0}, {"msg", msg}}); }
}  // namespace

AccountBackend::AccountBackend(backend::LocalBackend& server, std::string accountEnv)
    : m_Server(server), m_AccountEnv(std::move(accountEnv)) {
    using backend::CallContext;
    using backend::Right;
    auto reg = [this](const char* command, Right right, std::function<std::string(const CallContext&)> fn) {
        m_Server.Register(
            "account", command,
            [this, fn](const CallContext& c) {
                // Note takes and releases m_Mutex before fn runs. The mutex is not recursive, so
                // holding it across fn would deadlock the handlers that lock it themselves.
                Note(c);
                return fn(c);
            },
            right);
    };
    reg("login", Right::Public, [this](const CallContext& c) {
        // The mobile number wins if both are sent; the user name is used when it is empty.
        std::string login = c.Param("mobile").empty() ? c.Param("username") : c.Param("mobile");
        std::string uid;
        {
            std::lock_guard lock(m_Mutex);
            auto it = m_Accounts.find(login);
            // The order of the tests matters: the password is compared after the iterator is known
            // to be valid. An unknown login and a wrong password get the same message.
            if (it == m_Accounts.end() || it->second.password != c.Param("password")) return Fail("账号或密码错误");
            uid = it->second.uid;
        }
        return Ok(json::object{{"ticket", Ticket(uid)}});
    });
    // The outside routes: the id the outside service vouches for names the account.
    for (auto [command, key, prefix] :
         {std::tuple{"loginWithWechat", "code", "wx_"}, std::tuple{"loginWithZirv", "uid", "zirv_"},
          std::tuple{"loginWithGoogle", "uid", "google_"}}) {
        // Copied into strings that the handler owns, since it runs long after this loop. The
        // account id is the prefix plus the parameter: uid "7" sent to loginWithZirv gives a
        // ticket for "zirv_7", with no lookup in m_Accounts.
        std::string k = key, p = prefix;
        reg(command, Right::Public, [this, k, p](const CallContext& c) {
            return Ok(json::object{{"ticket", Ticket(p + c.Param(k))}});
        });
    }
    reg("loginWithApple", Right::Public, [](const CallContext&) {
        return Ok(json::object{{"note", "no ticket"}});  // a reply the client must still handle
    });
    reg("loginAsVisitor", Right::Public, [this](const CallContext& c) {
        std::string uid = c.Param("uid");
        // A visitor without an id gets a new one, the first being "visitor_1_c0ffee". The reply
        // repeats the id, and a client that sends it next time is given a ticket for the same
        // visitor.
        if (uid.empty()) {
            std::lock_guard lock(m_Mutex);
            uid = "visitor_" + std::to_string(++m_Visitors) + "_c0ffee";
        }
        return Ok(json::object{{"uid", uid}, {"ticket", Ticket(uid)}});
    });
    reg("requestSmsCaptcha", Right::Public, [this](const CallContext& c) {
        std::lock_guard lock(m_Mutex);
        if (m_RefusedSms.count(c.Param("mobile"))) return Fail("短信发送失败");
        return Ok(nullptr);
    });
    reg("register", Right::Public, [](const CallContext& c) {
        // The captcha is checked before the passwords, so a request wrong in both gets the captcha
        // message. Success stores nothing: accounts come from AddAccount.
        if (c.Param("captcha") != CAPTCHA) return Fail("验证码错误");
        if (c.Param("password") != c.Param("password2")) return Fail("两次输入的密码不一致");
        return Ok(nullptr);
    });
    reg("modifyPassword", Right::Public,
        [](const CallContext& c) { return c.Param("captcha") == CAPTCHA ? Ok(nullptr) : Fail("验证码错误"); });
    // Signed-in calls: the caller is the token's user, whatever the record claims.
    reg("connectToServer", Right::User, [this](const CallContext& c) {
        if (c.Param("uid") != c.uid) return Fail("账号不匹配");
        // This ticket is for the environment named in the request, not the account environment
        // that sign-in tickets use.
        return Ok(json::string(m_Server.IssueTicket(c.Param("envId"), c.uid)));
    });
    reg("changeAvatar", Right::User, [this](const CallContext& c) {
        std::lock_guard lock(m_Mutex);
        m_Avatars[c.uid] = c.Param("avatar");
        return Ok(json::string(c.Param("avatar")));
    });
    // The backend keeps its own form of the name: surrounding blanks trimmed.
    reg("rename", Right::User, [this](const CallContext& c) {
        std::string name = c.Param("newName");
        // Only spaces are trimmed: "  Bob " becomes "Bob " here and "Bob" on the next line. For a
        // name of spaces alone the search returns npos and the erase empties it; then npos + 1
        // wraps to 0, and erasing from 0 leaves it empty.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        {
            std::lock_guard lock(m_Mutex);
            m_Names[c.uid] = name;
        }
        return Ok(json::object{{"uid", c.uid}, {"username", name}});
    });
    // The login screen asks for the server list once a login succeeds: an empty list, so a test that
    // looks at the login's own hints does not race the list's answer.
    m_Server.Register(
        "account", "fetchServerList",
        [](const CallContext&) { return std::string(R"({"code":1,"msg":"","data":[]})"); }, Right::User);
    m_Server.Register("fetchUserData", "", [this](const CallContext& c) {
        // Registered without reg, so it has to record the call itself, and does so before taking
        // the lock.
        Note(c);
        std::lock_guard lock(m_Mutex);
        if (m_FailUserData) return Fail("账号数据读取失败");
        // Looking with count first keeps operator[] from adding an empty entry for a user who
        // never changed the avatar, which would replace the default on the next load.
        std::string avatar = m_Avatars.count(c.uid) ? m_Avatars[c.uid] : "Avatar01";
        std::string name = m_Names.count(c.uid) ? m_Names[c.uid] : "name_" + c.uid;
        return Ok(json::object{{"uid", c.uid}, {"username", name}, {"avatar", avatar}});
    });
}

void AccountBackend::AddAccount(const std::string& login, Account account) {
    std::lock_guard lock(m_Mutex);
    m_Accounts[login] = std::move(account);
}

void AccountBackend::RefuseSms(const std::string& mobile) {
    std::lock_guard lock(m_Mutex);
    m_RefusedSms.insert(mobile);
}

void AccountBackend::FailUserData(bool fail) {
    std::lock_guard lock(m_Mutex);
    m_FailUserData = fail;
}

std::vector<std::string> AccountBackend::Params(const std::string& command) const {
    // The result is a copy made under the lock, so a test can go through it while further calls
    // arrive.
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    for (auto& [c, p] : m_Calls)
        if (c == command) out.push_back(p);
    return out;
}

int AccountBackend::CallCount() const {
    std::lock_guard lock(m_Mutex);
    return static_cast<int>(m_Calls.size());
}

std::string AccountBackend::Avatar(const std::string& uid) const {
    std::lock_guard lock(m_Mutex);
    // An empty result means that no changeAvatar call was stored for the user, although
    // fetchUserData would answer "Avatar01" in that case.
    auto it = m_Avatars.find(uid);
    return it == m_Avatars.end() ? std::string() : it->second;
}

std::string AccountBackend::Ticket(const std::string& uid) { return m_Server.IssueTicket(m_AccountEnv, uid); }

void AccountBackend::Note(const backend::CallContext& c) {
    std::lock_guard lock(m_Mutex);
    // Account calls are filed under their command and others under the function name, so
    // Params("login") and Params("fetchUserData") both find theirs.
    m_Calls.emplace_back(c.function == "account" ? c.command : c.function, c.params);
}

}  // namespace testsupport
