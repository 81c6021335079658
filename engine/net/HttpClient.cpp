#include "engine/net/HttpClient.hpp"

#include <chrono>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "engine/net/Url.hpp"
#include "engine/net/detail/ByteStream.hpp"
#include "engine/net/detail/NetService.hpp"

namespace engine::net {

namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

std::string ErrorText(const boost::system::error_code& ec) {
    if (ec == beast::error::timeout) return "Request timeout";
    return ec.message();
}

asio::awaitable<void> Exchange(detail::ByteStream& stream, const Url& url, const HttpRequest& request,
                               HttpResponse& out) {
    http::request<http::string_body> req;
    req.method(http::string_to_verb(request.method));
    req.target(url.target);
    req.version(11);
    req.set(http::field::host, url.host);
    req.set(http::field::user_agent, "engine-net");
    for (const auto& [name, value] : request.headers) req.set(name, value);
    if (!request.body.empty() || req.method() == http::verb::post) {
        req.body() = request.body;
        req.prepare_payload();
    }
    co_await http::async_write(stream, req, asio::use_awaitable);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    co_await http::async_read(stream, buffer, parser, asio::use_awaitable);
    auto& res = parser.get();
    out.result.status = static_cast<int>(res.result_int());
    for (const auto& field : res) {
        std::string name(field.name_string());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.headers[name] = std::string(field.value());
    }
    out.body = std::move(res.body());
    if (out.result.status >= 400) {
        out.result.kind = ResultKind::HttpError;
        out.result.error = "HTTP/1.1 " + std::to_string(out.result.status) + " " + std::string(res.reason());
    }
}

asio::awaitable<void> Run(HttpRequest request, Url url, HttpResponse& out) {
    // One time limit for the whole exchange: connect, TLS handshake, request and reply.
    auto timeout = std::chrono::milliseconds(request.timeoutMs > 0 ? request.timeoutMs : 10000);
    detail::ByteStream stream = co_await detail::ConnectAsync(url, timeout);
    co_await Exchange(stream, url, request, out);
    stream.GetTransport().Close();
}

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
    auto out = std::make_shared<HttpResponse>();
    asio::co_spawn(service.Io(), Run(std::move(request), std::move(*url), *out),
                   [op, out, &service](std::exception_ptr error) {
                       if (error) {
                           HttpResponse failed;
                           try {
                               std::rethrow_exception(error);
                           } catch (const boost::system::system_error& e) {
                               failed.result = {ResultKind::NetworkError, 0, ErrorText(e.code())};
                           } catch (const std::exception& e) {
                               failed.result = {ResultKind::NetworkError, 0, e.what()};
                           }
                           *out = std::move(failed);
                       }
                       service.PostToMain([op, out] { op->Complete(std::move(*out)); });
                   });
    return op;
}

Operation<HttpResponse>::Ptr HttpClient::GetAsync(std::string url, Headers headers, int timeoutMs) {
    return SendAsync({"GET", std::move(url), std::move(headers), {}, timeoutMs});
}

Operation<HttpResponse>::Ptr HttpClient::PostAsync(std::string url, std::string body, std::string contentType,
                                                   Headers headers, int timeoutMs) {
    headers.emplace_back("Content-Type", std::move(contentType));
    return SendAsync({"POST", std::move(url), std::move(headers), std::move(body), timeoutMs});
}

}  // namespace engine::net
