#include "backend/LocalBackend.hpp"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <openssl/rand.h>
#include <boost/asio.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>

#include "backend/DocumentStore.hpp"
#include "engine/net/Url.hpp"

namespace backend {

namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace json = boost::json;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

std::string RandomToken() {
    std::array<unsigned char, 24> bytes{};
    RAND_bytes(bytes.data(), static_cast<int>(bytes.size()));
    static const char* HEX = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += HEX[b >> 4];
        out += HEX[b & 15];
    }
    return out;
}

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    while (!path.empty()) {
        if (path.front() == '/') {
            path.remove_prefix(1);
            continue;
        }
        auto slash = path.find('/');
        parts.push_back(engine::net::UrlDecode(path.substr(0, slash)));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash);
    }
    return parts;
}

// The reply of every protocol route: an empty code on success.
std::string Reply(const std::string& code, const std::string& message, json::value data, const std::string& requestId) {
    json::object o;
    o["code"] = code;
    o["message"] = message;
    o["requestId"] = requestId;
    o["data"] = std::move(data);
    return json::serialize(o);
}

std::optional<json::object> ParseObject(std::string_view text) {
    boost::system::error_code ec;
    auto v = json::parse(text, ec);
    if (ec || !v.is_object()) return std::nullopt;
    return std::move(v.as_object());
}

struct Outgoing {
    enum Kind { Message, Ping, Close } kind = Message;
    bool binary = true;
    std::vector<std::string> parts;
    int code = 1000;
    std::string reason;
};

struct PushClient {
    explicit PushClient(beast::tcp_stream stream) : ws(std::move(stream)) {}
    websocket::stream<beast::tcp_stream> ws;
    std::string uid;
    std::deque<Outgoing> queue;
    bool writing = false;
};

struct Handler {
    FunctionHandler fn;
    Right right = Right::User;
};

struct AccessToken {
    std::string env, uid;
    Clock::time_point expires;
};
struct Identity {
    std::string env, uid;
};
}  // namespace

std::string CallContext::Param(const std::string& key) const {
    auto o = ParseObject(params);
    if (!o) return {};
    auto* v = o->if_contains(key);
    if (!v || v->is_null()) return {};
    if (v->is_string()) return std::string(v->as_string());
    return json::serialize(*v);
}

struct LocalBackend::Impl {
    BackendOptions options;
    DocumentStore store;
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    std::thread thread;
    std::uint16_t port = 0;
    std::atomic<int> requestCounter{0};

    mutable std::mutex mutex;  // guards everything below
    std::vector<std::string> envs;
    std::map<std::pair<std::string, std::string>, Handler> handlers;
    std::map<std::string, GetHandler> getHandlers;
    std::map<std::string, Identity> tickets;
    std::map<std::string, AccessToken> access;
    std::map<std::string, Identity> refresh;
    std::set<std::string> admins;
    std::vector<Fault> faults;
    int refreshCount = 0;
    std::vector<std::weak_ptr<PushClient>> clients;
    std::vector<PushedFrame> received;
    int pongs = 0;
    std::function<std::int64_t()> clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };

    explicit Impl(BackendOptions o) : options(std::move(o)), store(options.databasePath) {}

    std::string NextRequestId() { return "req-" + std::to_string(++requestCounter); }

    bool HasEnv(const std::string& env) {
        std::lock_guard lock(mutex);
        return std::find(envs.begin(), envs.end(), env) != envs.end();
    }

    std::optional<Fault> TakeFault(const std::string& path) {
        std::lock_guard lock(mutex);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (path.rfind(it->pathPrefix, 0) != 0) continue;
            Fault f = *it;
            if (--it->count <= 0) faults.erase(it);
            return f;
        }
        return std::nullopt;
    }

    // Checks the bearer token for `env`; returns the uid or sets the failure code.
    std::optional<std::string> Authenticate(const std::string& env, std::string_view token, std::string& code) {
        std::lock_guard lock(mutex);
        auto it = access.find(std::string(token));
        if (token.empty() || it == access.end() || it->second.env != env) {
            code = "INVALID_TOKEN";
            return std::nullopt;
        }
        if (Clock::now() >= it->second.expires) {
            code = "TOKEN_EXPIRED";
            return std::nullopt;
        }
        return it->second.uid;
    }

    static std::string_view Bearer(const Request& req) {
        auto it = req.find(http::field::authorization);
        if (it == req.end()) return {};
        std::string_view v(it->value().data(), it->value().size());
        if (v.rfind("Bearer ", 0) != 0) return {};
        return v.substr(7);
    }

    json::object IssueTokens(const Identity& who) {
        std::string accessToken = RandomToken(), refreshToken = RandomToken();
        auto lifetime = std::chrono::seconds(options.accessTokenSeconds);
        access[accessToken] = {who.env, who.uid, Clock::now() + lifetime};
        refresh[refreshToken] = who;
        json::object data;
        data["uid"] = who.uid;
        data["accessToken"] = accessToken;
        data["refreshToken"] = refreshToken;
        data["expiresIn"] = options.accessTokenSeconds;
        return data;
    }

    std::optional<std::string> Fixture(const std::string& function, const std::string& command) {
        if (options.fixtureDir.empty() || !DocumentStore::ValidName(function) ||
            !DocumentStore::ValidName(command.empty() ? "default" : command))
            return std::nullopt;
        auto path =
            std::filesystem::path(options.fixtureDir) / function / ((command.empty() ? "default" : command) + ".json");
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Runs a decoded function call; `uid` empty for the HTTP service.
    std::string Dispatch(CallContext ctx, bool httpService, std::string& code, std::string& message) {
        auto params = ParseObject(ctx.params);
        if (!params) {
            code = "INVALID_PARAM";
            message = "parameters are not a JSON object";
            return {};
        }
        if (auto* c = params->if_contains("command"); c && c->is_string()) ctx.command = std::string(c->as_string());
        std::optional<Handler> handler;
        {
            std::lock_guard lock(mutex);
            ctx.isAdmin = admins.count(ctx.uid) > 0;
            auto it = handlers.find({ctx.function, ctx.command});
            if (it == handlers.end()) it = handlers.find({ctx.function, ""});
            if (it != handlers.end()) handler = it->second;
        }
        if (ctx.function == "admin" && !ctx.isAdmin) {
            code = "PERMISSION_DENIED";
            message = "not allowed";
            return {};
        }
        if (!handler) {
            // A fixture answers for a user's function: never without a token.
            if (auto fixture = httpService ? std::nullopt : Fixture(ctx.function, ctx.command)) return *fixture;
            code = "FUNCTION_NOT_FOUND";
            message = "no function " + ctx.function;
            return {};
        }
        Right right = ctx.function == "admin" ? Right::Admin : handler->right;
        if ((httpService && right != Right::Public) || (!httpService && right == Right::Admin && !ctx.isAdmin)) {
            code = "PERMISSION_DENIED";
            message = "not allowed";
            return {};
        }
        try {
            return handler->fn(ctx);
        } catch (const std::exception& e) {
            code = "FUNCTION_ERROR";
            message = e.what();
            return {};
        }
    }

    std::string CallFunction(const std::string& env, const std::string& function, const Request& req,
                             const std::string& requestId) {
        std::string code, message;
        auto uid = Authenticate(env, Bearer(req), code);
        if (!uid) return Reply(code, "access token rejected", nullptr, requestId);
        auto body = ParseObject(req.body());
        auto* data = body ? body->if_contains("data") : nullptr;
        if (!data || !data->is_string()) return Reply("INVALID_PARAM", "missing data", nullptr, requestId);
        EnvelopeDecoder decoder;
        {
            std::lock_guard lock(mutex);
            decoder = options.decoder;
        }
        auto params = decoder ? decoder(std::string_view(data->as_string())) : std::nullopt;
        if (!params) return Reply("INVALID_PARAM", "envelope does not decode", nullptr, requestId);
        CallContext ctx{env, *uid, false, function, "", *params};
        std::string result = Dispatch(std::move(ctx), false, code, message);
        if (!code.empty()) return Reply(code, message, nullptr, requestId);
        boost::system::error_code ec;
        auto value = json::parse(result, ec);
        if (ec) return Reply("FUNCTION_ERROR", "function returned no JSON", nullptr, requestId);
        return Reply("", "", std::move(value), requestId);
    }

    std::string Auth(const std::string& env, const std::string& action, const Request& req,
                     const std::string& requestId) {
        auto body = ParseObject(req.body());
        auto text = [&](const char* key) -> std::string {
            auto* v = body ? body->if_contains(key) : nullptr;
            return v && v->is_string() ? std::string(v->as_string()) : std::string();
        };
        std::string code;
        std::optional<std::string> uid;
        if (action == "signout") uid = Authenticate(env, Bearer(req), code);
        std::lock_guard lock(mutex);
        if (action == "signin") {
            auto it = tickets.find(text("ticket"));
            if (it == tickets.end() || it->second.env != env)
                return Reply("INVALID_TICKET", "ticket rejected", nullptr, requestId);
            Identity who = it->second;
            tickets.erase(it);
            return Reply("", "", IssueTokens(who), requestId);
        }
        if (action == "refresh") {
            auto it = refresh.find(text("refreshToken"));
            if (it == refresh.end() || it->second.env != env)
                return Reply("INVALID_REFRESH_TOKEN", "refresh token rejected", nullptr, requestId);
            ++refreshCount;
            Identity who = it->second;
            refresh.erase(it);
            return Reply("", "", IssueTokens(who), requestId);
        }
        if (action == "signout") {
            if (!uid) return Reply(code, "access token rejected", nullptr, requestId);
            auto it = refresh.find(text("refreshToken"));
            if (it != refresh.end() && it->second.env == env && it->second.uid == *uid) refresh.erase(it);
            access.erase(std::string(Bearer(req)));
            return Reply("", "", nullptr, requestId);
        }
        return Reply("NOT_FOUND", "no such route", nullptr, requestId);
    }

    static bool ReadConditions(const json::object& body, std::vector<Condition>& out) {
        auto* where = body.if_contains("where");
        if (!where) return true;
        if (!where->is_array()) return false;
        for (const auto& c : where->as_array()) {
            if (!c.is_object()) return false;
            const auto& o = c.as_object();
            auto* field = o.if_contains("field");
            auto* op = o.if_contains("op");
            auto* value = o.if_contains("value");
            if (!field || !field->is_string() || !op || !op->is_string()) return false;
            out.push_back(
                {std::string(field->as_string()), std::string(op->as_string()), value ? *value : json::value()});
        }
        return true;
    }

    std::string Database(const std::string& env, const std::string& collection, const std::string& action,
                         const Request& req, const std::string& requestId) {
        std::string code;
        if (!Authenticate(env, Bearer(req), code)) return Reply(code, "access token rejected", nullptr, requestId);
        if (!DocumentStore::ValidName(collection))
            return Reply("INVALID_PARAM", "bad collection name", nullptr, requestId);
        auto body = ParseObject(req.body());
        if (!body) return Reply("INVALID_PARAM", "body is not a JSON object", nullptr, requestId);
        std::string error;
        if (action == "add") {
            auto* doc = body->if_contains("document");
            if (!doc || !doc->is_object()) return Reply("INVALID_PARAM", "missing document", nullptr, requestId);
            auto id = store.Add(env, collection, doc->as_object(), error);
            if (!id) return Reply("DATABASE_ERROR", error, nullptr, requestId);
            return Reply("", "", json::object{{"_id", *id}}, requestId);
        }
        DocumentQuery query;
        if (!ReadConditions(*body, query.where)) return Reply("INVALID_PARAM", "bad where", nullptr, requestId);
        if (action == "count") {
            auto n = store.Count(env, collection, query.where, error);
            if (!n) return Reply("INVALID_PARAM", error, nullptr, requestId);
            return Reply("", "", json::object{{"total", *n}}, requestId);
        }
        if (action != "query") return Reply("NOT_FOUND", "no such route", nullptr, requestId);
        auto number = [&](const char* key, std::int64_t fallback) {
            auto* v = body->if_contains(key);
            return v && v->is_int64() ? v->as_int64() : fallback;
        };
        query.skip = std::max<std::int64_t>(0, number("skip", 0));
        query.limit = std::clamp<std::int64_t>(number("limit", 100), 0, 1000);
        if (auto* order = body->if_contains("orderBy"); order && order->is_array()) {
            for (const auto& o : order->as_array()) {
                auto* f = o.is_object() ? o.as_object().if_contains("field") : nullptr;
                auto* d = o.is_object() ? o.as_object().if_contains("direction") : nullptr;
                if (!f || !f->is_string()) return Reply("INVALID_PARAM", "bad orderBy", nullptr, requestId);
                query.orderBy.push_back({std::string(f->as_string()), d && d->is_string() && d->as_string() == "desc"});
            }
        }
        auto docs = store.Find(env, collection, query, error);
        if (!docs) return Reply("INVALID_PARAM", error, nullptr, requestId);
        return Reply("", "", std::move(*docs), requestId);
    }

    // The public time service's one call: GET /rest/api3.do?api=mtop.common.getTimestamp.
    static bool IsNetworkTime(const std::vector<std::string>& parts, const std::string& target) {
        if (parts != std::vector<std::string>{"rest", "api3.do"}) return false;
        auto q = target.find('?');
        if (q == std::string::npos) return false;
        auto query = engine::net::ParseQuery(std::string_view(target).substr(q + 1));
        return std::find(query.begin(), query.end(),
                         std::pair<std::string, std::string>{"api", "mtop.common.getTimestamp"}) != query.end();
    }

    std::string NetworkTime() {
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

    Response Handle(const Request& req) {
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
        if (parts.size() == 1) return HttpService(parts[0], req, res);
        if (parts.size() < 4 || parts[0] != "v1" || parts[1] != "env") {
            res.result(http::status::not_found);
            return finish("");
        }
        const std::string& env = parts[2];
        if (!HasEnv(env)) return finish(Reply("ENV_NOT_FOUND", "no environment " + env, nullptr, requestId));
        if (parts[3] == "functions" && parts.size() == 5) return finish(CallFunction(env, parts[4], req, requestId));
        if (parts[3] == "auth" && parts.size() == 5) return finish(Auth(env, parts[4], req, requestId));
        if (parts[3] == "database" && parts.size() == 6)
            return finish(Database(env, parts[4], parts[5], req, requestId));
        res.result(http::status::not_found);
        return finish("");
    }

    Response HttpService(const std::string& function, const Request& req, Response& res) {
        auto fail = [&](http::status status, const std::string& msg) {
            res.result(status);
            res.body() = json::serialize(json::object{{"code", 0}, {"msg", msg}});
            res.prepare_payload();
            return res;
        };
        EnvelopeDecoder decoder;
        std::string env;
        {
            std::lock_guard lock(mutex);
            decoder = options.decoder;
            env = envs.empty() ? std::string() : envs.front();
        }
        auto params = decoder ? decoder(req.body()) : std::nullopt;
        if (!params) return fail(http::status::bad_request, "envelope does not decode");
        std::string code, message;
        std::string result =
            Dispatch(CallContext{env, "", false, function, "", *params, std::string(req[http::field::content_type])},
                     true, code, message);
        if (code == "FUNCTION_NOT_FOUND") return fail(http::status::not_found, message);
        if (code == "PERMISSION_DENIED") return fail(http::status::forbidden, message);
        if (!code.empty()) return fail(http::status::bad_request, message);
        res.body() = std::move(result);
        res.prepare_payload();
        return res;
    }

    // ---- Push channel ----

    void Send(const std::shared_ptr<PushClient>& client, Outgoing out) {
        client->queue.push_back(std::move(out));
        if (client->writing) return;
        client->writing = true;
        asio::co_spawn(io, WriteLoop(client), [client](std::exception_ptr) {
            client->writing = false;
            client->queue.clear();
        });
    }

    static asio::awaitable<void> WriteLoop(std::shared_ptr<PushClient> client) {
        while (!client->queue.empty()) {
            Outgoing out = std::move(client->queue.front());
            client->queue.pop_front();
            if (out.kind == Outgoing::Ping) {
                co_await client->ws.async_ping(websocket::ping_data(out.reason), asio::use_awaitable);
            } else if (out.kind == Outgoing::Close) {
                co_await client->ws.async_close(
                    websocket::close_reason(static_cast<websocket::close_code>(out.code), out.reason),
                    asio::use_awaitable);
            } else {
                client->ws.binary(out.binary);
                for (std::size_t i = 0; i < out.parts.size(); ++i)
                    co_await client->ws.async_write_some(i + 1 == out.parts.size(), asio::buffer(out.parts[i]),
                                                         asio::use_awaitable);
            }
        }
    }

    void ForClients(const std::string& uid, const std::function<void(const std::shared_ptr<PushClient>&)>& fn) {
        std::vector<std::shared_ptr<PushClient>> targets;
        {
            std::lock_guard lock(mutex);
            for (auto& w : clients)
                if (auto c = w.lock(); c && (uid.empty() || c->uid == uid)) targets.push_back(c);
        }
        for (auto& c : targets) fn(c);
    }

    void Post(std::function<void()> fn) { asio::post(io, std::move(fn)); }

    asio::awaitable<void> PushSession(beast::tcp_stream stream, Request req, std::vector<std::string> parts) {
        std::string target(req.target());
        auto q = target.find('?');
        auto query = engine::net::ParseQuery(q == std::string::npos ? std::string_view()
                                                                    : std::string_view(target).substr(q + 1));
        std::string token(Bearer(req)), uidParam;
        for (auto& [k, v] : query) {
            if (k == "token") token = v;
            if (k == "uid") uidParam = v;
        }
        std::string code;
        std::optional<std::string> uid;
        if (parts.size() == 4 && parts[0] == "v1" && parts[1] == "env" && parts[3] == "push" && HasEnv(parts[2]))
            uid = Authenticate(parts[2], token, code);
        if (!uid || (!uidParam.empty() && uidParam != *uid)) {
            Response res{http::status::unauthorized, req.version()};
            res.body() = code.empty() ? "push connection refused" : code;
            res.prepare_payload();
            res.keep_alive(false);
            co_await http::async_write(stream, res, asio::use_awaitable);
            co_return;
        }
        auto client = std::make_shared<PushClient>(std::move(stream));
        client->uid = *uid;
        beast::get_lowest_layer(client->ws).expires_never();
        client->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        client->ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
            if (kind != websocket::frame_type::pong) return;
            std::lock_guard lock(mutex);
            ++pongs;
        });
        co_await client->ws.async_accept(req, asio::use_awaitable);
        {
            std::lock_guard lock(mutex);
            std::erase_if(clients, [](auto& w) { return w.expired(); });
            clients.push_back(client);
        }
        beast::flat_buffer buffer;
        for (;;) {
            co_await client->ws.async_read(buffer, asio::use_awaitable);
            auto bytes = buffer.data();
            auto* p = static_cast<const std::uint8_t*>(bytes.data());
            PushedFrame frame{client->uid, client->ws.got_binary(), {p, p + bytes.size()}};
            buffer.consume(buffer.size());
            std::lock_guard lock(mutex);
            received.push_back(std::move(frame));
        }
    }

    // ---- Connections ----

    asio::awaitable<void> Session(tcp::socket socket) {
        beast::tcp_stream stream(std::move(socket));
        beast::flat_buffer buffer;
        for (;;) {
            Request req;
            co_await http::async_read(stream, buffer, req, asio::use_awaitable);
            std::string target(req.target());
            auto parts = SplitPath(target.substr(0, target.find('?')));
            if (websocket::is_upgrade(req)) {
                co_await PushSession(std::move(stream), std::move(req), std::move(parts));
                co_return;
            }
            if (auto fault = TakeFault("/" + [&] {
                    std::string path;
                    for (auto& p : parts) path += (path.empty() ? "" : "/") + p;
                    return path;
                }())) {
                if (fault->kind == FaultKind::Delay) {
                    asio::steady_timer timer(io, std::chrono::milliseconds(fault->delayMs));
                    co_await timer.async_wait(asio::use_awaitable);
                } else if (fault->kind == FaultKind::DropConnection) {
                    stream.socket().shutdown(tcp::socket::shutdown_both);
                    co_return;
                } else {
                    Response res{fault->kind == FaultKind::HttpStatus ? static_cast<http::status>(fault->status)
                                                                      : http::status::ok,
                                 req.version()};
                    res.body() =
                        fault->kind == FaultKind::HttpStatus ? "injected fault" : "{\"code\": \"\", \"data\": {";
                    res.prepare_payload();
                    co_await http::async_write(stream, res, asio::use_awaitable);
                    continue;
                }
            }
            Response res = Handle(req);
            co_await http::async_write(stream, res, asio::use_awaitable);
            if (!req.keep_alive()) co_return;
        }
    }

    asio::awaitable<void> Accept() {
        for (;;) {
            tcp::socket socket = co_await acceptor.async_accept(asio::use_awaitable);
            asio::co_spawn(io, Session(std::move(socket)), asio::detached);
        }
    }
};

LocalBackend::LocalBackend(BackendOptions options) : m_Impl(std::make_shared<Impl>(std::move(options))) {
    auto& impl = *m_Impl;
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), impl.options.port);
    impl.acceptor.open(endpoint.protocol());
    impl.acceptor.set_option(asio::socket_base::reuse_address(true));
    impl.acceptor.bind(endpoint);
    impl.acceptor.listen();
    impl.port = impl.acceptor.local_endpoint().port();
    asio::co_spawn(impl.io, impl.Accept(), asio::detached);
    impl.thread = std::thread([&impl] { impl.io.run(); });
}

LocalBackend::~LocalBackend() {
    m_Impl->io.stop();
    if (m_Impl->thread.joinable()) m_Impl->thread.join();
}

std::uint16_t LocalBackend::Port() const { return m_Impl->port; }
std::string LocalBackend::Endpoint() const { return "127.0.0.1:" + std::to_string(m_Impl->port); }

void LocalBackend::AddEnvironment(const std::string& envId) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->envs.push_back(envId);
}

void LocalBackend::SetDecoder(EnvelopeDecoder decoder) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->options.decoder = std::move(decoder);
}

void LocalBackend::Register(const std::string& function, const std::string& command, FunctionHandler handler,
                            Right right) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->handlers[{function, command}] = {std::move(handler), right};
}

void LocalBackend::RegisterGet(const std::string& path, GetHandler handler) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->getHandlers[path] = std::move(handler);
}

std::string LocalBackend::IssueTicket(const std::string& envId, const std::string& uid) {
    std::string ticket = RandomToken();
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->tickets[ticket] = {envId, uid};
    return ticket;
}

void LocalBackend::SetAdmin(const std::string& uid, bool admin) {
    std::lock_guard lock(m_Impl->mutex);
    if (admin) m_Impl->admins.insert(uid);
    else m_Impl->admins.erase(uid);
}

void LocalBackend::ExpireAccessTokens() {
    std::lock_guard lock(m_Impl->mutex);
    for (auto& [token, info] : m_Impl->access) info.expires = Clock::now() - std::chrono::seconds(1);
}

int LocalBackend::RefreshCount() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->refreshCount;
}

void LocalBackend::InjectFault(Fault fault) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->faults.push_back(std::move(fault));
}

void LocalBackend::SetClock(std::function<std::int64_t()> unixMilliseconds) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->clock = std::move(unixMilliseconds);
}

std::string LocalBackend::AddDocument(const std::string& envId, const std::string& collection,
                                      const std::string& text) {
    auto doc = ParseObject(text);
    if (!doc) throw std::invalid_argument("document is not a JSON object");
    std::string error;
    auto id = m_Impl->store.Add(envId, collection, std::move(*doc), error);
    if (!id) throw std::runtime_error(error);
    return *id;
}

int LocalBackend::PushClientCount() const {
    std::lock_guard lock(m_Impl->mutex);
    int n = 0;
    for (auto& w : m_Impl->clients) n += !w.expired();
    return n;
}

void LocalBackend::PushToUser(const std::string& uid, std::vector<std::uint8_t> frame) {
    PushFragmented(uid, {std::move(frame)}, true);
}

void LocalBackend::PushToAll(std::vector<std::uint8_t> frame) { PushFragmented("", {std::move(frame)}, true); }

void LocalBackend::PushFragmented(const std::string& uid, std::vector<std::vector<std::uint8_t>> fragments,
                                  bool binary) {
    Outgoing out;
    out.binary = binary;
    for (auto& f : fragments) out.parts.emplace_back(f.begin(), f.end());
    m_Impl->Post([impl = m_Impl.get(), uid, out] { impl->ForClients(uid, [&](auto& c) { impl->Send(c, out); }); });
}

void LocalBackend::PingClients(const std::string& payload) {
    Outgoing out;
    out.kind = Outgoing::Ping;
    out.reason = payload.substr(0, 125);
    m_Impl->Post([impl = m_Impl.get(), out] { impl->ForClients("", [&](auto& c) { impl->Send(c, out); }); });
}

void LocalBackend::ClosePushClients(int code, const std::string& reason) {
    Outgoing out;
    out.kind = Outgoing::Close;
    out.code = code;
    out.reason = reason;
    m_Impl->Post([impl = m_Impl.get(), out] { impl->ForClients("", [&](auto& c) { impl->Send(c, out); }); });
}

void LocalBackend::DropPushClients() {
    m_Impl->Post([impl = m_Impl.get()] {
        impl->ForClients("", [](auto& c) {
            boost::system::error_code ignored;
            beast::get_lowest_layer(c->ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
            beast::get_lowest_layer(c->ws).socket().close(ignored);
        });
    });
}

std::vector<PushedFrame> LocalBackend::ReceivedFromClients() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->received;
}

int LocalBackend::PongsReceived() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->pongs;
}

}  // namespace backend
