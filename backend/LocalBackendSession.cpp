// One connection of the server on the I/O thread: its requests in turn within their bounds, and the
// hand-over to the push channel.
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "backend/LocalBackendImpl.hpp"
#include "backend/Protocol.hpp"
#include "engine/core/Log.hpp"

namespace backend {

asio::awaitable<void> LocalBackend::Impl::Session(tcp::socket socket, std::list<Connection>::iterator entry) {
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

}  // namespace backend
