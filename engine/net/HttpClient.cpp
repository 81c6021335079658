#include "engine/net/HttpClient.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string_view>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/http/span_body.hpp>

#include "engine/net/Url.hpp"
#include "engine/net/detail/ByteStream.hpp"
#include "engine/net/detail/NetService.hpp"

namespace engine::net {

namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;

constexpr int MAX_REDIRECTS = 5;
constexpr std::size_t MAX_BODY_BYTES = 64 * 1024 * 1024;

std::string ErrorText(const boost::system::error_code& ec) {
    if (ec == beast::error::timeout) return "Request timeout";
    return ec.message();
}

// Header names compare without case.
std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Drops the request headers with any of the given (lower-case) names.
void DropHeaders(Headers& headers, std::initializer_list<std::string_view> names) {
    std::erase_if(headers, [&](const auto& h) {
        const std::string name = LowerCase(h.first);
        return std::find(names.begin(), names.end(), name) != names.end();
    });
}

// An error that ends a reused connection before any byte of the reply came: the server closed it
// while it was kept. A request that changes nothing goes again on a new connection; any other
// fails (the server may have acted on it).
bool IsStale(const boost::system::error_code& ec) {
    return ec == http::error::end_of_stream || ec == asio::error::eof || ec == asio::error::connection_reset ||
           ec == asio::error::broken_pipe || ec == asio::error::connection_aborted;
}

// A reply that cannot be followed (a redirect that is refused, loops or names no place): an HTTP
// failure with the reply's status.
class RedirectError : public std::runtime_error {
public:
    RedirectError(int status, const std::string& what) : std::runtime_error(what), m_Status(status) {}
    int Status() const { return m_Status; }

private:
    int m_Status;
};

struct Outcome {
    boost::system::error_code error;
    bool replyStarted = false;  // some byte of the reply was read
    bool keepAlive = false;     // the connection can carry another request
};

// One request and its final reply on `stream`; interim 1xx replies are skipped.
asio::awaitable<Outcome> Exchange(detail::ByteStream& stream, const Url& url, const HttpRequest& request,
                                  HttpResponse& out) {
    Outcome outcome;
    // The body is sent from the caller's request, not copied: a redirect or a retry sends it again.
    http::request<http::span_body<const char>> req;
    req.method(http::string_to_verb(request.method));
    req.target(url.target);
    req.version(11);
    req.set(http::field::host, url.HostHeader());
    req.set(http::field::user_agent, "engine-net");
    for (const auto& [name, value] : request.headers) req.set(name, value);
    if (!request.body.empty() || req.method() == http::verb::post) {
        req.body() = {request.body.data(), request.body.size()};
        req.prepare_payload();
    }
    co_await http::async_write(stream, req, asio::redirect_error(asio::use_awaitable, outcome.error));
    if (outcome.error) co_return outcome;
    beast::flat_buffer buffer;
    for (;;) {
        http::response_parser<http::string_body> parser;
        parser.body_limit(MAX_BODY_BYTES);
        if (req.method() == http::verb::head) parser.skip(true);  // a HEAD reply has no body
        co_await http::async_read_header(stream, buffer, parser,
                                         asio::redirect_error(asio::use_awaitable, outcome.error));
        outcome.replyStarted = outcome.replyStarted || buffer.size() > 0 || parser.got_some();
        if (outcome.error) co_return outcome;
        const unsigned status = parser.get().result_int();
        // The parser takes any three digits; a status outside 100..599 is no HTTP answer.
        if (status < 100 || status > 599) {
            outcome.error = http::error::bad_status;
            co_return outcome;
        }
        if (status >= 100 && status < 200 && status != 101) continue;  // 100 Continue, 103 Early Hints
        if (!parser.is_done()) {
            co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, outcome.error));
            if (outcome.error) co_return outcome;
        }
        auto& res = parser.get();
        out.result = {};
        out.headers.clear();
        out.result.status = static_cast<int>(status);
        for (const auto& field : res) out.headers[LowerCase(field.name_string())] = std::string(field.value());
        out.body = std::move(res.body());
        if (out.result.status >= 400) {
            out.result.kind = ResultKind::HttpError;
            out.result.error = "HTTP/1.1 " + std::to_string(out.result.status) + " " + std::string(res.reason());
        }
        outcome.keepAlive = res.keep_alive() && buffer.size() == 0;
        co_return outcome;
    }
}

// The request on a kept connection of the origin, or a new one; a stale kept one is replaced once.
asio::awaitable<void> ExchangeOnce(const HttpRequest& request, const Url& url, Clock::time_point deadline,
                                   HttpResponse& out) {
    auto& service = detail::NetService::Get();
    const std::string origin = url.Origin();
    auto left = [&] {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (ms.count() <= 0) throw boost::system::system_error(beast::error::timeout);
        return ms;
    };
    for (int attempt = 0;; ++attempt) {
        std::optional<detail::ByteStream> stream = attempt == 0 ? service.TakeIdle(origin) : std::nullopt;
        const bool reused = stream.has_value();
        if (!stream) stream.emplace(co_await detail::ConnectAsync(url, left()));
        stream->GetTransport().ExpiresAfter(left());
        Outcome outcome = co_await Exchange(*stream, url, request, out);
        if (outcome.error) {
            stream->GetTransport().Close();
            const bool idempotent = request.method == "GET" || request.method == "HEAD";
            if (reused && idempotent && !outcome.replyStarted && IsStale(outcome.error)) continue;
            throw boost::system::system_error(outcome.error);
        }
        if (auto* tls = stream->GetTransport().NativeTls()) service.KeepSession(origin, tls);
        if (outcome.keepAlive) service.PutIdle(origin, std::move(*stream));
        else stream->GetTransport().Close();
        co_return;
    }
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The address a redirect leads to: absolute, or a path on the same origin.
std::optional<Url> RedirectTarget(const Url& from, const std::string& location) {
    if (!location.empty() && location.front() == '/' && (location.size() < 2 || location[1] != '/')) {
        Url to = from;
        to.target = location;
        return to;
    }
    return ParseUrl(location);
}

asio::awaitable<void> Run(HttpRequest request, Url url, HttpResponse& out) {
    // One time limit for the whole exchange: connect, TLS handshake, request and reply, redirects too.
    const auto deadline = Clock::now() + std::chrono::milliseconds(request.timeoutMs > 0 ? request.timeoutMs : 10000);
    for (int redirects = 0;; ++redirects) {
        co_await ExchangeOnce(request, url, deadline, out);
        if (!IsRedirect(out.result.status)) co_return;
        if (redirects == MAX_REDIRECTS) throw RedirectError(out.result.status, "Too many redirects");
        auto location = out.headers.find("location");
        if (location == out.headers.end()) throw RedirectError(out.result.status, "Redirect without a location");
        auto next = RedirectTarget(url, location->second);
        if (!next) throw RedirectError(out.result.status, "Redirect to a malformed URL");
        // The same scheme, or up to https; never from https down to http.
        if (next->scheme != url.scheme && !(url.scheme == "http" && next->scheme == "https"))
            throw RedirectError(out.result.status, "Redirect from " + url.scheme + " to " + next->scheme + " refused");
        if (next->Origin() != url.Origin()) DropHeaders(request.headers, {"authorization", "cookie"});
        // 303, and 301 or 302 after a POST, go on as a GET without the body; 307 and 308 repeat the request.
        const int status = out.result.status;
        if (status == 303 || ((status == 301 || status == 302) && request.method == "POST")) {
            request.method = "GET";
            request.body.clear();
            DropHeaders(request.headers, {"content-type", "content-length"});
        }
        url = std::move(*next);
        out = {};
    }
}

std::atomic<int> s_InFlight{0};

Operation<HttpResponse>::Ptr Failed(std::string error) {
    HttpResponse res;
    res.result = {ResultKind::NetworkError, 0, std::move(error)};
    return Operation<HttpResponse>::Completed(std::move(res));
}
}  // namespace

Operation<HttpResponse>::Ptr HttpClient::SendAsync(HttpRequest request) {
    auto url = ParseUrl(request.url);
    if (!url) return Failed("Malformed URL");
    if (http::string_to_verb(request.method) == http::verb::unknown) return Failed("Unknown method");
    auto op = Operation<HttpResponse>::Create();
    auto& service = detail::NetService::Get();
    ++s_InFlight;
    // Counted until the reply is handed over, or until a handler that never ran is dropped (a reset
    // engine clears its queue), so the count cannot stay raised.
    std::shared_ptr<void> inFlight(nullptr, [](void*) { --s_InFlight; });
    auto out = std::make_shared<HttpResponse>();
    asio::co_spawn(service.Io(), Run(std::move(request), std::move(*url), *out),
                   [op, out, &service, inFlight](std::exception_ptr error) {
                       if (error) {
                           HttpResponse failed;
                           try {
                               std::rethrow_exception(error);
                           } catch (const RedirectError& e) {
                               failed.result = {ResultKind::HttpError, e.Status(), e.what()};
                           } catch (const boost::system::system_error& e) {
                               failed.result = {ResultKind::NetworkError, 0, ErrorText(e.code())};
                           } catch (const std::exception& e) {
                               failed.result = {ResultKind::NetworkError, 0, e.what()};
                           }
                           *out = std::move(failed);
                       }
                       service.PostToMain([op, out, inFlight] { op->Complete(std::move(*out)); });
                   });
    return op;
}

int HttpClient::InFlight() { return s_InFlight.load(); }

Operation<HttpResponse>::Ptr HttpClient::GetAsync(std::string url, Headers headers, int timeoutMs) {
    return SendAsync({"GET", std::move(url), std::move(headers), {}, timeoutMs});
}

Operation<HttpResponse>::Ptr HttpClient::PostAsync(std::string url, std::string body, std::string contentType,
                                                   Headers headers, int timeoutMs) {
    headers.emplace_back("Content-Type", std::move(contentType));
    return SendAsync({"POST", std::move(url), std::move(headers), std::move(body), timeoutMs});
}

}  // namespace engine::net
