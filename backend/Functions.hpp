// Cloud functions of the local backend: handlers per function and command, the envelope decoder,
// the administrator right, fixture files for unhandled calls, and the HTTP service variant.
// Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "backend/LocalBackend.hpp"

namespace backend {

class Functions {
public:
    Functions(std::string fixtureDir, EnvelopeDecoder decoder)
        : m_FixtureDir(std::move(fixtureDir)), m_Decoder(std::move(decoder)) {}

    void SetDecoder(EnvelopeDecoder decoder);
    void Register(const std::string& function, const std::string& command, FunctionHandler handler, Right right);
    void SetAdmin(const std::string& uid, bool admin);
    bool IsAdmin(const std::string& uid) const;

    // The reply of a call by the signed-in `uid`; `body` is the parameter object {"data": envelope}.
    std::string Call(const std::string& env, const std::string& uid, const std::string& function, std::string_view body,
                     const std::string& requestId);

    struct ServiceReply {
        int status = 200;
        std::string body;
    };
    // The HTTP service: `envelope` is the whole request body; only public handlers answer.
    ServiceReply Serve(const std::string& env, const std::string& function, std::string_view envelope,
                       const std::string& contentType, const std::string& requestId);

private:
    struct Handler {
        FunctionHandler fn;
        Right right = Right::User;
    };
    // Runs a decoded call; the return value's text, or a failure in `code` and `message`.
    std::string Dispatch(CallContext ctx, bool httpService, const std::string& requestId, std::string& code,
                         std::string& message);
    std::optional<std::string> Fixture(const std::string& function, const std::string& command) const;
    EnvelopeDecoder Decoder() const;

    const std::string m_FixtureDir;
    mutable std::mutex m_Mutex;  // guards everything below
    EnvelopeDecoder m_Decoder;
    std::map<std::pair<std::string, std::string>, Handler> m_Handlers;
    std::set<std::string> m_Admins;
};

}  // namespace backend
