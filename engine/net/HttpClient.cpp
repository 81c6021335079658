#include "engine/net/HttpClient.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string_view>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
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

// The request's header as Beast writes it; the body goes after it as it is, from the caller's
// request, not copied: a redirect or a retry sends it again.
std::string RequestHeader(const Url& url, const HttpRequest& request) {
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
    // As Beast's serializer writes a header: the start line, the fields in order, an empty line.
    std::string text;
    text.reserve(256);
    const auto append = [&text](beast::string_view part) { text.append(part.data(), part.size()); };
    append(req.method_string());
    text += ' ';
    append(req.target());
    text += " HTTP/1.1\r\n";
    for (const auto& field : req) {
        append(field.name_string());
        text += ": ";
        append(field.value());
        text += "\r\n";
    }
    text += "\r\n";
    return text;
}

// The header and body of a request, less the first `skip` bytes (already sent).
std::array<asio::const_buffer, 2> RequestBuffers(const std::string& header, const std::string& body, std::size_t skip) {
    const std::size_t fromHeader = std::min(skip, header.size());
    return {asio::buffer(header) + fromHeader, asio::buffer(body) + (skip - fromHeader)};
}

// A final reply into `out`: status, headers by lower-case name, body; an error status is an HTTP error.
void TakeReply(http::response<http::string_body>& res, HttpResponse& out) {
    const int status = static_cast<int>(res.result_int());
    out.result = {};
    out.headers.clear();
    out.result.status = status;
    for (const auto& field : res) out.headers[LowerCase(field.name_string())] = std::string(field.value());
    out.body = std::move(res.body());
    if (status >= 400) {
        out.result.kind = ResultKind::HttpError;
        out.result.error = "HTTP/1.1 " + std::to_string(status) + " " + std::string(res.reason());
    }
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The reply in `buffer` when it is there whole and final (no interim reply, no redirect, a status
// in range), read into `out` at once; anything else is left in the buffer for ReadReply.
bool TakeWholeReply(beast::flat_buffer& buffer, http::verb method, HttpResponse& out, bool& keepAlive) {
    http::response_parser<http::string_body> parser;
    parser.body_limit(MAX_BODY_BYTES);
    parser.eager(true);
    if (method == http::verb::head) parser.skip(true);
    const asio::const_buffer data = buffer.data();
    boost::system::error_code ec;
    std::size_t used = 0;
    while (!ec && !parser.is_done() && used < data.size()) {
        const std::size_t n = parser.put(data + used, ec);
        if (n == 0) break;
        used += n;
    }
    if (ec || !parser.is_done()) return false;
    const int status = static_cast<int>(parser.get().result_int());
    if (status < 200 || status > 599 || IsRedirect(status)) return false;
    buffer.consume(used);
    TakeReply(parser.get(), out);
    keepAlive = parser.get().keep_alive() && buffer.size() == 0;
    return true;
}

// The final reply on `stream`, whose first bytes may be in `buffer` already; interim 1xx replies
// are skipped.
asio::awaitable<void> ReadReply(detail::ByteStream& stream, beast::flat_buffer& buffer, http::verb method,
                                HttpResponse& out, Outcome& outcome) {
    for (;;) {
        http::response_parser<http::string_body> parser;
        parser.body_limit(MAX_BODY_BYTES);
        if (method == http::verb::head) parser.skip(true);  // a HEAD reply has no body
        outcome.replyStarted = outcome.replyStarted || buffer.size() > 0;
        co_await http::async_read_header(stream, buffer, parser,
                                         asio::redirect_error(asio::use_awaitable, outcome.error));
        outcome.replyStarted = outcome.replyStarted || buffer.size() > 0 || parser.got_some();
        if (outcome.error) co_return;
        const unsigned status = parser.get().result_int();
        // The parser takes any three digits; a status outside 100..599 is no HTTP answer.
        if (status < 100 || status > 599) {
            outcome.error = http::error::bad_status;
            co_return;
        }
        if (status >= 100 && status < 200 && status != 101) continue;  // 100 Continue, 103 Early Hints
        if (!parser.is_done()) {
            co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, outcome.error));
            if (outcome.error) co_return;
        }
        TakeReply(parser.get(), out);
        outcome.keepAlive = parser.get().keep_alive() && buffer.size() == 0;
        co_return;
    }
}

// A request the caller began on a kept connection: the bytes it sent, and for a request sent
// whole the reply's first read, made on the network thread.
struct KeptStart {
    detail::ByteStream stream;
    std::string header;
    std::size_t sent = 0;
    bool whole = false;                 // all of the request was sent
    boost::system::error_code error{};  // of the caller's write or of the first read
    beast::flat_buffer buffer{};
};

// One request and its final reply on `stream`, the first `sent` bytes of it already written.
asio::awaitable<Outcome> Exchange(detail::ByteStream& stream, const std::string& header, const HttpRequest& request,
                                  HttpResponse& out, beast::flat_buffer& buffer, std::size_t sent) {
    Outcome outcome;
    if (sent < header.size() + request.body.size()) {
        const auto parts = RequestBuffers(header, request.body, sent);
        co_await asio::async_write(stream, parts, asio::redirect_error(asio::use_awaitable, outcome.error));
        if (outcome.error) co_return outcome;
    }
    co_await ReadReply(stream, buffer, http::string_to_verb(request.method), out, outcome);
    co_return outcome;
}

std::chrono::milliseconds TimeLeft(Clock::time_point deadline) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (ms.count() <= 0) throw boost::system::system_error(beast::error::timeout);
    return ms;
}

// The request on a kept connection of the origin (the caller's own start on one, if given), or a
// new one; a stale kept one is replaced once.
asio::awaitable<void> ExchangeOnce(const HttpRequest& request, const Url& url, Clock::time_point deadline,
                                   HttpResponse& out, std::optional<KeptStart> kept) {
    auto& service = detail::NetService::Get();
    const std::string origin = url.Origin();
    const std::string header = kept ? std::move(kept->header) : RequestHeader(url, request);
    for (int attempt = 0;; ++attempt) {
        std::optional<detail::ByteStream> stream;
        beast::flat_buffer buffer;
        std::size_t sent = 0;
        Outcome outcome;
        if (kept) {
            stream.emplace(std::move(kept->stream));
            buffer = std::move(kept->buffer);
            sent = kept->sent;
            outcome.error = kept->error;
        } else if (attempt == 0) {
            stream = service.TakeIdle(origin);
        }
        const bool reused = stream.has_value();
        kept.reset();
        if (!stream) stream.emplace(co_await detail::ConnectAsync(url, TimeLeft(deadline)));
        if (!outcome.error) {
            stream->GetTransport().ExpiresAfter(TimeLeft(deadline));
            outcome = co_await Exchange(*stream, header, request, out, buffer, sent);
        }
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

// The address a redirect leads to: absolute, or a path on the same origin.
std::optional<Url> RedirectTarget(const Url& from, const std::string& location) {
    if (!location.empty() && location.front() == '/' && (location.size() < 2 || location[1] != '/')) {
        Url to = from;
        to.target = location;
        return to;
    }
    return ParseUrl(location);
}

// `deadline` is one time limit for the whole exchange: connect, TLS handshake, request and reply,
// redirects too.
asio::awaitable<void> Run(HttpRequest request, Url url, Clock::time_point deadline, HttpResponse& out,
                          std::optional<KeptStart> kept) {
    for (int redirects = 0;; ++redirects) {
        // Built before it is awaited: the optional argument is a temporary.
        auto once = ExchangeOnce(request, url, deadline, out, std::move(kept));
        kept.reset();
        co_await std::move(once);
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
std::atomic<int> s_Unanswered{0};

Operation<HttpResponse>::Ptr Failed(std::string error) {
    HttpResponse res;
    res.result = {ResultKind::NetworkError, 0, std::move(error)};
    return Operation<HttpResponse>::Completed(std::move(res));
}

// Hands the reply, or the failure, to the main thread.
struct Deliver {
    Operation<HttpResponse>::Ptr op;
    std::shared_ptr<HttpResponse> out;
    std::shared_ptr<void> inFlight;
    mutable std::shared_ptr<void> unanswered;  // released once the reply is posted

    void operator()(std::exception_ptr error) const {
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
        detail::NetService::Get().PostToMain(
            [op = op, out = out, inFlight = inFlight] { op->Complete(std::move(*out)); });
        unanswered.reset();
    }
};

// On the caller's thread: the request written on a kept plain connection of its origin, when one
// is open; what the socket does not take at once (on loopback it nearly always takes all) is left
// to the network thread, which is then not woken just to send.
std::optional<KeptStart> WriteOnKept(const Url& url, const HttpRequest& request) {
    if (url.Secure()) return std::nullopt;
    auto stream = detail::NetService::Get().TakeIdle(url.Origin());
    if (!stream) return std::nullopt;
    KeptStart kept{std::move(*stream), RequestHeader(url, request)};
    const auto parts = RequestBuffers(kept.header, request.body, 0);
    kept.sent = kept.stream.GetTransport().WriteNow(parts.data(), parts.size(), kept.error);
    if (kept.error == asio::error::would_block) kept.error = {};
    kept.whole = !kept.error && kept.sent == kept.header.size() + request.body.size();
    return kept;
}

// A call sent whole from the caller's thread. Its reply's first read is begun there too: the
// network thread wakes only when the reply comes, as the caller's own blocking read would.
struct SentCall {
    HttpRequest request;
    Url url;
    Clock::time_point deadline;
    KeptStart kept;
    Deliver deliver;
};
constexpr std::size_t FIRST_READ_BYTES = 4096;

// On the network thread: the common case, a whole plain reply in the first read, ends here; the
// rest goes on as any call does.
void OnFirstRead(SentCall& call, boost::system::error_code ec, std::size_t n) {
    call.kept.buffer.commit(n);
    bool keepAlive = false;
    HttpResponse& out = *call.deliver.out;
    if (!ec && TakeWholeReply(call.kept.buffer, http::string_to_verb(call.request.method), out, keepAlive)) {
        if (keepAlive) detail::NetService::Get().PutIdle(call.url.Origin(), std::move(call.kept.stream));
        else call.kept.stream.GetTransport().Close();
        call.deliver(nullptr);
        return;
    }
    call.kept.error = ec;
    asio::co_spawn(detail::NetService::Get().Io(),
                   Run(std::move(call.request), std::move(call.url), call.deadline, out, std::move(call.kept)),
                   std::move(call.deliver));
}

void ReadReplyOnNetworkThread(std::shared_ptr<SentCall> call) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(call->deadline - Clock::now());
    auto& transport = call->kept.stream.GetTransport();
    transport.ExpiresAfter(std::max(left, std::chrono::milliseconds(1)));
    auto first = call->kept.buffer.prepare(FIRST_READ_BYTES);
    transport.ReadSome(
        first, detail::IoHandler([call](boost::system::error_code ec, std::size_t n) { OnFirstRead(*call, ec, n); }));
}
}  // namespace

Operation<HttpResponse>::Ptr HttpClient::SendAsync(HttpRequest request) {
    auto url = ParseUrl(request.url);
    if (!url) return Failed("Malformed URL");
    if (http::string_to_verb(request.method) == http::verb::unknown) return Failed("Unknown method");
    auto op = Operation<HttpResponse>::Create();
    auto& io = detail::NetService::Get().Io();
    ++s_InFlight;
    ++s_Unanswered;
    // Counted until the reply is handed over, or until a handler that never ran is dropped (a reset
    // engine clears its queue), so the count cannot stay raised.
    std::shared_ptr<void> inFlight(nullptr, [](void*) { --s_InFlight; });
    std::shared_ptr<void> unanswered(nullptr, [](void*) { --s_Unanswered; });
    Deliver deliver{op, std::make_shared<HttpResponse>(), std::move(inFlight), std::move(unanswered)};
    const auto deadline = Clock::now() + std::chrono::milliseconds(request.timeoutMs > 0 ? request.timeoutMs : 10000);
    std::optional<KeptStart> kept = WriteOnKept(*url, request);
    if (kept && kept->whole) {
        ReadReplyOnNetworkThread(std::make_shared<SentCall>(
            SentCall{std::move(request), std::move(*url), deadline, std::move(*kept), std::move(deliver)}));
        return op;
    }
    HttpResponse& out = *deliver.out;
    asio::co_spawn(io, Run(std::move(request), std::move(*url), deadline, out, std::move(kept)), std::move(deliver));
    return op;
}

int HttpClient::InFlight() { return s_InFlight.load(); }
int HttpClient::Unanswered() { return s_Unanswered.load(); }

Operation<HttpResponse>::Ptr HttpClient::GetAsync(std::string url, Headers headers, int timeoutMs) {
    return SendAsync({"GET", std::move(url), std::move(headers), {}, timeoutMs});
}

Operation<HttpResponse>::Ptr HttpClient::PostAsync(std::string url, std::string body, std::string contentType,
                                                   Headers headers, int timeoutMs) {
    headers.emplace_back("Content-Type", std::move(contentType));
    return SendAsync({"POST", std::move(url), std::move(headers), std::move(body), timeoutMs});
}

}  // namespace engine::net
