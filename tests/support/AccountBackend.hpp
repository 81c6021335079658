// The account functions of a real backend, as handlers of the local backend for tests: sign-in by
// password, SMS code, outside ids and visitor id (each answers a ticket of the account environment),
// captcha, registration, password change, the account record and the game-server connection.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "backend/LocalBackend.hpp"

namespace testsupport {

class AccountBackend {
public:
    struct Account {
        std::string uid;
        std::string password;
        std::string username;
        std::string avatar = "Avatar01";
    };

    // Registers the handlers of "account" and "fetchUserData" on `server` for `accountEnv`.
    AccountBackend(backend::LocalBackend& server, std::string accountEnv);

    // An account found by mobile number or account name.
    void AddAccount(const std::string& login, Account account);
    // Mobile numbers the SMS service refuses.
    void RefuseSms(const std::string& mobile);
    // Every record's `fetchUserData` load fails from now on (or works again).
    void FailUserData(bool fail);

    // The decoded parameter records of one command, in arrival order.
    std::vector<std::string> Params(const std::string& command) const;
    int CallCount() const;
    std::string Avatar(const std::string& uid) const;

    static constexpr const char* CAPTCHA = "246810";

private:
    std::string Ticket(const std::string& uid);
    void Note(const backend::CallContext& c);

    backend::LocalBackend& m_Server;
    const std::string m_AccountEnv;
    mutable std::mutex m_Mutex;  // the handlers run on the backend's thread
    std::map<std::string, Account> m_Accounts;
    std::map<std::string, std::string> m_Avatars;
    std::map<std::string, std::string> m_Names;
    std::set<std::string> m_RefusedSms;
    std::vector<std::pair<std::string, std::string>> m_Calls;
    int m_Visitors = 0;
    bool m_FailUserData = false;
};

}  // namespace testsupport
