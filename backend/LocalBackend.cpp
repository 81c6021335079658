#include "backend/LocalBackend.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "backend/Documents.hpp"
#include "backend/Functions.hpp"
#include "backend/Protocol.hpp"
#include "backend/PushHub.hpp"
#include "backend/SignIn.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Url.hpp"

namespace backend {

namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace json = boost::json;
using tcp = asio::ip::tcp;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// Bound of a request's line and header fields together.
constexpr std::uint32_t MAX_HEADER_BYTES = 8 << 10;

std::string_view Bearer(const Request& req) {
    auto it = req.find(http::field::authorization);
    if (it == req.end()) return {};
    return BearerToken(std::string_view(it->value().data(), it->value().size()));
}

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

// The server: the listening socket, the I/O thread, the routing of requests to sign-in,
// functions, documents and the push hub, injected faults and the network time.
struct LocalBackend::Impl {
    explicit Impl(BackendOptions o)
        : options(std::move(o)),
          signIn({options.ticketSeconds, options.accessTokenSeconds, options.refreshTokenSeconds},
                 options.signInClock),
          functions(options.fixtureDir, options.decoder),
          documents(options.databasePath, options.collectionAccess) {
        push.SetLimits(options.maxPushMessageBytes, options.maxKeptPushFrames);
    }

    BackendOptions options;

    // An open connection, as the choice of which gives way at the bound sees it. I/O thread only;
    // declared before the I/O context, whose end destroys the sessions that erase their entries.
    struct Connection {
        beast::tcp_stream* waiting = nullptr;           // while it waits for a request, idle or half-sent
        std::chrono::steady_clock::time_point since{};  // when it began waiting for the request
        bool evicted = false;
    };
    std::list<Connection> connections;
    int evicting = 0;       // connections told to give way that have not ended yet
    bool refusing = false;  // at the connection bound
    std::atomic<int> openConnections{0};

    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    std::thread thread;
    std::uint16_t port = 0;
    std::atomic<int> requestCounter{0};
    std::atomic<int> acceptFailures{0};  // injected: the next accepts fail

    SignIn signIn;
    Functions functions;
    Documents documents;
    PushHub push{io};

    mutable std::mutex mutex;  // guards everything below
    std::vector<std::string> envs;
    std::map<std::string, GetHandler> getHandlers;  // plain GET routes by path
    std::vector<Fault> faults;
    std::function<std::int64_t()> clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };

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

    // The reply of a route under /v1/env/<env>/ that needs a signed-in user.
    std::string UserRoute(const std::string& env, const std::vector<std::string>& parts, const Request& req,
                          const std::string& requestId) {
        std::string code;
        auto uid = signIn.Authenticate(env, Bearer(req), code);
        if (!uid) return Reply(code, "access token rejected", "null", requestId);
        if (parts[3] == "functions") return functions.Call(env, *uid, parts[4], req.body(), requestId);
        return documents.Handle(env, *uid, parts[4], parts[5], req.body(), requestId);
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

    // Handle, with any exception a route lets through answered 500 and logged, not sent.
    Response Guarded(const Request& req) {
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

    // The user of a push upgrade request, or nothing with the reason in `code`.
    std::optional<std::string> PushUser(const Request& req, const std::vector<std::string>& parts, std::string& code) {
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

    // Answers an injected fault; false when the connection is to end.
    asio::awaitable<bool> ServeFault(beast::tcp_stream& stream, const Request& req, const Fault& fault, bool upgrade) {
        if (fault.kind == FaultKind::Delay) {
            asio::steady_timer timer(io, std::chrono::milliseconds(fault.delayMs));
            co_await timer.async_wait(asio::use_awaitable);
            co_return true;
        }
        if (fault.kind == FaultKind::DropConnection) {
            boost::system::error_code ignored;
            stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
            co_return false;
        }
        Response res{fault.kind == FaultKind::HttpStatus ? static_cast<http::status>(fault.status) : http::status::ok,
                     req.version()};
        res.body() = fault.kind == FaultKind::HttpStatus ? "injected fault" : "{\"code\": \"\", \"data\": {";
        res.prepare_payload();
        res.keep_alive(!upgrade && req.keep_alive());
        stream.expires_after(options.requestTimeout);
        co_await http::async_write(stream, res, asio::use_awaitable);
        co_return false;
    }

    struct Refusal {
        http::status status;
        std::string why;
    };
    // The answer to a request read up to a bound, from the reader's error and what it read.
    std::optional<Refusal> RefusalOf(const boost::system::error_code& readError, const Request& partial) const {
        if (readError == http::error::body_limit)
            return Refusal{http::status::payload_too_large,
                           "request body over " + std::to_string(options.maxRequestBodyBytes) + " bytes"};
        if (readError != http::error::header_limit) return std::nullopt;
        // The request line was read whole when the parser has its target.
        if (partial.target().empty())
            return Refusal{http::status::uri_too_long,
                           "request line over " + std::to_string(MAX_HEADER_BYTES) + " bytes"};
        return Refusal{http::status::request_header_fields_too_large,
                       "request header over " + std::to_string(MAX_HEADER_BYTES) + " bytes"};
    }

    // Answers a request it will not serve and ends the connection. What the client still sends is
    // read away first, within the request time-out: a close on unread bytes resets the connection,
    // and the reset can overtake the answer.
    asio::awaitable<void> RefuseAsync(beast::tcp_stream& stream, Connection& self, Refusal refusal, unsigned version) {
        Response res{refusal.status, version};
        res.set(http::field::content_type, "text/plain");
        res.body() = std::move(refusal.why);
        res.prepare_payload();
        res.keep_alive(false);
        boost::system::error_code ec;
        stream.expires_after(options.requestTimeout);
        co_await http::async_write(stream, res, asio::redirect_error(asio::use_awaitable, ec));
        if (ec) co_return;
        stream.socket().shutdown(tcp::socket::shutdown_send, ec);
        self.waiting = &stream;  // it serves nobody now: the first to give way
        self.since = {};
        std::array<char, 4096> scratch;
        while (!ec)
            co_await stream.async_read_some(asio::buffer(scratch), asio::redirect_error(asio::use_awaitable, ec));
    }

    // At the bound the connection that has waited longest for a request (idle, or with its header
    // unfinished) is closed to make room; false when every connection is busy or a push channel.
    bool MakeRoom() {
        Connection* longest = nullptr;
        for (auto& c : connections)
            if (c.waiting && !c.evicted && (!longest || c.since < longest->since)) longest = &c;
        if (!longest) return false;
        longest->evicted = true;
        ++evicting;
        longest->waiting->close();  // its pending read ends, and with it the session
        return true;
    }

    // One connection: requests in turn until the client closes, a time-out passes or the push
    // channel takes the connection over. Waiting for a request's first byte is bounded by the
    // idle time-out; the rest of the request, and the reply, by the request time-out.
    asio::awaitable<void> Session(tcp::socket socket, std::list<Connection>::iterator entry) {
        struct Registration {
            Impl& impl;
            std::list<Connection>::iterator it;
            ~Registration() {
                --impl.openConnections;
                if (it->evicted) --impl.evicting;
                impl.connections.erase(it);
            }
        } registration{*this, entry};
        Connection& self = *entry;
        beast::tcp_stream stream(std::move(socket));
        beast::flat_buffer buffer;
        for (;;) {
            boost::system::error_code readError;
            self.waiting = &stream;
            self.since = std::chrono::steady_clock::now();
            if (buffer.size() == 0) {
                stream.expires_after(options.idleTimeout);
                const std::size_t n = co_await stream.async_read_some(
                    buffer.prepare(4096), asio::redirect_error(asio::use_awaitable, readError));
                if (readError) co_return;
                buffer.commit(n);
            }
            http::request_parser<http::string_body> parser;
            parser.header_limit(MAX_HEADER_BYTES);
            parser.body_limit(options.maxRequestBodyBytes);
            stream.expires_after(options.requestTimeout);
            co_await http::async_read_header(stream, buffer, parser,
                                             asio::redirect_error(asio::use_awaitable, readError));
            if (!readError) {
                self.waiting = nullptr;  // a request under way does not give way
                if (!parser.is_done())
                    co_await http::async_read(stream, buffer, parser,
                                              asio::redirect_error(asio::use_awaitable, readError));
            }
            if (auto refusal = RefusalOf(readError, parser.get())) {
                co_await RefuseAsync(stream, self, std::move(*refusal), parser.get().version());
                co_return;
            }
            if (readError) co_return;
            Request req = parser.release();
            std::string target(req.target());
            auto parts = SplitPath(target.substr(0, target.find('?')));
            std::string path;
            for (auto& p : parts) path += "/" + p;
            const bool upgrade = beast::websocket::is_upgrade(req);
            // Faults apply to the push handshake too, before the upgrade.
            if (auto fault = TakeFault(path.empty() ? "/" : path)) {
                if (!co_await ServeFault(stream, req, *fault, upgrade)) {
                    if (upgrade || !req.keep_alive() || fault->kind == FaultKind::DropConnection) co_return;
                    continue;
                }
            }
            if (upgrade) {
                std::string code;
                auto uid = PushUser(req, parts, code);
                if (uid) {
                    co_await push.Serve(std::move(stream), std::move(req), std::move(*uid));
                    co_return;
                }
                Response res{http::status::unauthorized, req.version()};
                res.body() = code.empty() ? "push connection refused" : code;
                res.prepare_payload();
                res.keep_alive(false);
                co_await http::async_write(stream, res, asio::use_awaitable);
                co_return;
            }
            Response res = Guarded(req);
            stream.expires_after(options.requestTimeout);
            co_await http::async_write(stream, res, asio::use_awaitable);
            if (!req.keep_alive()) co_return;
        }
    }

    // An accept error (descriptors run out, say) must not end the loop: it is logged and retried
    // after a back-off that doubles up to a second, so the server serves again once it can.
    asio::awaitable<void> Accept() {
        constexpr std::chrono::milliseconds MAX_BACKOFF{1000};
        const std::chrono::milliseconds firstBackoff = options.acceptBackoff;
        auto backoff = firstBackoff;
        for (;;) {
            boost::system::error_code ec;
            tcp::socket socket(io);
            if (acceptFailures > 0) {
                --acceptFailures;
                ec = asio::error::no_descriptors;
            } else {
                socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
            }
            if (ec == asio::error::operation_aborted || !acceptor.is_open()) co_return;
            if (ec) {
                engine::Log::Warning("backend: accept failed (" + ec.message() + "), retrying in " +
                                     std::to_string(backoff.count()) + " ms");
                asio::steady_timer timer(io, backoff);
                co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
                backoff = std::min(backoff * 2, MAX_BACKOFF);
                continue;
            }
            backoff = firstBackoff;
            // Past the bound, when no waiting connection can make room, a new one is closed at once,
            // so a flood of them costs no memory.
            const int open = static_cast<int>(connections.size()) - evicting;
            if (open >= options.maxConnections && !MakeRoom()) {
                if (!refusing)
                    engine::Log::Warning("backend: " + std::to_string(options.maxConnections) +
                                         " connections open; closing new ones until some end");
                refusing = true;
                socket.close(ec);
                continue;
            }
            refusing = false;
            ++openConnections;
            // Counted from here: the session starts later.
            auto entry = connections.emplace(connections.end());
            asio::co_spawn(io, Session(std::move(socket), entry), asio::detached);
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

GetReply LocalBackend::HandleInProcess(const std::string& method, const std::string& target,
                                       const std::string& authorization, const std::string& contentType,
                                       const std::string& body) {
    Request req{http::string_to_verb(method), target, 11};
    if (!authorization.empty()) req.set(http::field::authorization, authorization);
    if (!contentType.empty()) req.set(http::field::content_type, contentType);
    req.body() = body;
    req.prepare_payload();
    Response res = m_Impl->Guarded(req);
    return {static_cast<int>(res.result_int()), std::move(res.body())};
}

void LocalBackend::SetDecoder(EnvelopeDecoder decoder) { m_Impl->functions.SetDecoder(std::move(decoder)); }

void LocalBackend::Register(const std::string& function, const std::string& command, FunctionHandler handler,
                            Right right) {
    m_Impl->functions.Register(function, command, std::move(handler), right);
}

void LocalBackend::RegisterGet(const std::string& path, GetHandler handler) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->getHandlers[path] = std::move(handler);
}

std::string LocalBackend::IssueTicket(const std::string& envId, const std::string& uid) {
    return m_Impl->signIn.IssueTicket(envId, uid);
}

void LocalBackend::SetAdmin(const std::string& uid, bool admin) { m_Impl->functions.SetAdmin(uid, admin); }
void LocalBackend::ExpireAccessTokens() { m_Impl->signIn.ExpireAccessTokens(); }
int LocalBackend::RefreshCount() const { return m_Impl->signIn.RefreshCount(); }

void LocalBackend::InjectFault(Fault fault) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->faults.push_back(std::move(fault));
}

void LocalBackend::InjectAcceptFailures(int count) { m_Impl->acceptFailures += count; }

void LocalBackend::SetClock(std::function<std::int64_t()> unixMilliseconds) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->clock = std::move(unixMilliseconds);
}

std::string LocalBackend::AddDocument(const std::string& envId, const std::string& collection,
                                      const std::string& json) {
    return m_Impl->documents.Add(envId, collection, json);
}

std::string LocalBackend::AllDocuments(const std::string& envId, const std::string& collection) {
    return m_Impl->documents.All(envId, collection);
}

void LocalBackend::SetCollectionAccess(const std::string& collection, CollectionAccess access) {
    m_Impl->documents.SetAccess(collection, access);
}

int LocalBackend::OpenConnectionCount() const { return m_Impl->openConnections; }

int LocalBackend::PushClientCount() const { return m_Impl->push.ClientCount(); }

void LocalBackend::PushToUser(const std::string& uid, std::vector<std::uint8_t> frame) {
    m_Impl->push.Push(uid, {std::move(frame)}, true);
}

void LocalBackend::PushToAll(std::vector<std::uint8_t> frame) { m_Impl->push.Push("", {std::move(frame)}, true); }

void LocalBackend::PushFragmented(const std::string& uid, std::vector<std::vector<std::uint8_t>> fragments,
                                  bool binary) {
    m_Impl->push.Push(uid, std::move(fragments), binary);
}

void LocalBackend::PingClients(const std::string& payload) { m_Impl->push.Ping(payload); }
void LocalBackend::ClosePushClients(int code, const std::string& reason) { m_Impl->push.Close(code, reason); }
void LocalBackend::DropPushClients() { m_Impl->push.Drop(); }
std::vector<PushedFrame> LocalBackend::ReceivedFromClients() const { return m_Impl->push.Received(); }
int LocalBackend::PongsReceived() const { return m_Impl->push.Pongs(); }

}  // namespace backend
