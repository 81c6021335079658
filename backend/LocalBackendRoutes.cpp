// The routing of one request: sign-in, functions, documents, GET routes and the network time.
#include <algorithm>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "backend/LocalBackendImpl.hpp"
#include "backend/Protocol.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Url.hpp"

namespace backend {

namespace json = boost::json;

namespace {
// The public time service's one call: GET /rest/api3.do?api=mtop.common.getTimestamp.
bool IsNetworkTime(const std::vector<std::string>& parts, const std::string& target) {
    if (parts != std::vector<std::string>{"rest", "api3.do"}) return false;
    auto q = target.find('?');
    if (q == std::string::npos) return false;
    auto query = engine::net::ParseQuery(std::string_view(target).substr(q + 1));
    return std::find(query.begin(), query.end(),
                     std::pair<std::string, std::string>{"api", "mtop.common.getTimestamp"}) != query.end();
}
}  // namespace

std::string_view Bearer(const Request& req) {
    auto it = req.find(http::field::authorization);
    if (it == req.end()) return {};
    return BearerToken(std::string_view(it->value().data(), it->value().size()));
}

std::string LocalBackend::Impl::NetworkTime() {
    std::int64_t now = 0;
    {
        std::lock_guard lock(mutex);
        now = clock();
    }
    return json::serialize(json::object{{"api", "mtop.common.getTimestamp"},
                                        {"v", "*"},
                                        {"ret", json::array{"SUCCESS::接口调用成功"}},
                                        {"data", json::object{{"t", std::to_string(now)}}}});
}

std::string LocalBackend::Impl::UserRoute(const std::string& env, const std::vector<std::string>& parts,
                                          const Request& req, const std::string& requestId) {
    std::string code;
    auto uid = signIn.Authenticate(env, Bearer(req), code);
    if (!uid) return Reply(code, "access token rejected", "null", requestId);
    if (parts[3] == "functions") return functions.Call(env, *uid, parts[4], req.body(), requestId);
    return documents.Handle(env, *uid, parts[4], parts[5], req.body(), requestId);
}

Response LocalBackend::Impl::Handle(const Request& req) {
    Response res{http::status::ok, req.version()};
    res.set(http::field::content_type, "application/json");
    res.keep_alive(req.keep_alive());
    std::string target(req.target());
    auto parts = SplitPath(target.substr(0, target.find('?')));
    std::string requestId = NextRequestId();
    auto finish = [&](std::string body) {
        res.body() = std::move(body);
        res.prepare_payload();
        return res;
    };
    if (req.method() == http::verb::get && IsNetworkTime(parts, target)) return finish(NetworkTime());
    if (req.method() == http::verb::get) {
        const auto q = target.find('?');
        GetHandler handler;
        {
            std::lock_guard lock(mutex);
            auto it = getHandlers.find(target.substr(0, q));
            if (it != getHandlers.end()) handler = it->second;
        }
        if (handler) {
            GetReply reply = handler(engine::net::ParseQuery(
                q == std::string::npos ? std::string_view() : std::string_view(target).substr(q + 1)));
            res.result(static_cast<http::status>(reply.status));
            return finish(std::move(reply.body));
        }
    }
    if (req.method() != http::verb::post) {
        res.result(http::status::method_not_allowed);
        return finish("");
    }
    // The HTTP service variant: POST /<function>, the envelope as the whole body.
    if (parts.size() == 1) {
        std::string env;
        {
            std::lock_guard lock(mutex);
            env = envs.empty() ? std::string() : envs.front();
        }
        auto reply =
            functions.Serve(env, parts[0], req.body(), std::string(req[http::field::content_type]), requestId);
        res.result(static_cast<http::status>(reply.status));
        return finish(std::move(reply.body));
    }
    if (parts.size() < 4 || parts[0] != "v1" || parts[1] != "env") {
        res.result(http::status::not_found);
        return finish("");
    }
    const std::string& env = parts[2];
    if (!HasEnv(env)) return finish(Reply("ENV_NOT_FOUND", "no environment " + env, "null", requestId));
    if (parts[3] == "auth" && parts.size() == 5)
        return finish(signIn.Handle(env, parts[4], req.body(), Bearer(req), requestId));
    if ((parts[3] == "functions" && parts.size() == 5) || (parts[3] == "database" && parts.size() == 6))
        return finish(UserRoute(env, parts, req, requestId));
    res.result(http::status::not_found);
    return finish("");
}

Response LocalBackend::Impl::Guarded(const Request& req) {
    try {
        return Handle(req);
    } catch (const std::exception& e) {
        std::string requestId = NextRequestId();
        engine::Log::Error("backend " + requestId + ": " + std::string(req.target()) + ": " + e.what());
        Response res{http::status::internal_server_error, req.version()};
        res.set(http::field::content_type, "text/plain");
        res.body() = InternalError(requestId);
        res.prepare_payload();
        return res;
    }
}

std::optional<std::string> LocalBackend::Impl::PushUser(const Request& req, const std::vector<std::string>& parts, std::string& code) {
    std::string target(req.target());
    auto q = target.find('?');
    auto query = engine::net::ParseQuery(q == std::string::npos ? std::string_view()
                                                                : std::string_view(target).substr(q + 1));
    std::string token(Bearer(req)), uidParam;
    for (auto& [k, v] : query) {
        if (k == "token") token = v;
        if (k == "uid") uidParam = v;
    }
    std::optional<std::string> uid;
    if (parts.size() == 4 && parts[0] == "v1" && parts[1] == "env" && parts[3] == "push" && HasEnv(parts[2]))
        uid = signIn.Authenticate(parts[2], token, code);
    if (uid && !uidParam.empty() && uidParam != *uid) uid.reset();
    return uid;
}

}  // namespace backend
