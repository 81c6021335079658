/*
 * Runs a WebSocket client whose public calls check main-thread state and then post their work to
 * the network thread, where the stream lives. Results and events come back through ToMain. A
 * successful connect starts ReadLoop, and the end of that loop, in ReadEnded, is the one place
 * that raises closed. Outgoing frames pass through one queue drained by WriteLoop. Posted closures
 * hold Impl strongly while Impl holds the WebSocket weakly, so the socket can go while work is
 * pending.
 */
#include "engine/net/WebSocket.hpp"

#include <atomic>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/detail/NetService.hpp"
#include "engine/net/detail/WsStream.hpp"

namespace engine::net {

namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using detail::WsStream;

constexpr std::size_t MAX_MESSAGE_BYTES = 16 * 1024 * 1024;

std::atomic<int> s_Handshakes{0};            // connects not completed on the main thread
std::atomic<int> s_HandshakesUnanswered{0};  // connects whose result is not posted yet

// The values of the headers named `name` (in any case), joined by commas.
std::string HeaderValues(const Headers& headers, std::string_view name) {
    std::string out;
    for (const auto& [key, value] : headers)
        if (beast::iequals(key, name)) out += (out.empty() ? "" : ",") + value;
    return out;
}

// Errors that mean the connection went away, a time-out among them; ReadEnded reports these as
// Dropped and other codes as Error.
bool IsDrop(const boost::system::error_code& ec) {
    return ec == asio::error::eof || ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
           ec == asio::error::connection_aborted || ec == asio::ssl::error::stream_truncated ||
           ec == beast::error::timeout;
}

struct Outgoing {
    enum Kind { Text, Binary, Ping } kind;
    std::string payload;
};
}  // namespace

// State shared by the WebSocket, the posted closures and the loops. Each group of fields belongs
// to one thread and has no lock, so code on the other thread must go through ToMain or OnNet to
// touch it.
struct WebSocket::Impl : detail::SocketOwner, std::enable_shared_from_this<WebSocket::Impl> {
    // Main-thread state.
    std::weak_ptr<WebSocket> owner;
    WsState state = WsState::Closed;
    Operation<NetResult>::Ptr closeOp;

    // Network-thread state.
    // Shared with the running loops so that the stream outlives their pending operations.
    std::shared_ptr<WsStream> ws;
    std::deque<Outgoing> outgoing;
    bool writing = false;
    bool closing = false;        // we sent the close frame, or will once the handshake is done
    bool open = false;           // the handshake is done
    bool abandoned = false;      // the WebSocket is gone: a connect that finishes now is closed
    bool closeReceived = false;  // the server's close frame came in
    websocket::close_reason closeWhy;

    // Gives up only this reference; a running loop still holds the stream through its own copy.
    void DropSockets() override { ws.reset(); }

    template <class Fn>
    void ToMain(Fn fn) {
        detail::NetService::Get().PostToMain([self = shared_from_this(), fn = std::move(fn)]() mutable { fn(*self); });
    }
    // asio::post never runs fn inside this call, so work from the main thread is queued in the
    // order of the calls: a close asked for after a connect runs after that connect has begun.
    template <class Fn>
    void OnNet(Fn fn) {
        asio::post(detail::NetService::Get().Io(),
                   [self = shared_from_this(), fn = std::move(fn)]() mutable { fn(*self); });
    }
    // Ends the connection at once: pending operations complete with an error.
    void CloseSocket() {
        if (ws) ws->next_layer().GetTransport().Close();
    }

    void Configure(WsStream& s, float keepAlive) {
        websocket::stream_base::timeout t = websocket::stream_base::timeout::suggested(beast::role_type::client);
        if (keepAlive > 0) {
            // Beast pings when half the idle time has passed in silence, so the idle time is twice
            // the interval: 20 seconds gives 40000 ms, with a ping after 20 seconds and a time-out
            // after 40.
            t.idle_timeout = std::chrono::milliseconds(static_cast<int>(keepAlive * 2000));
            t.keep_alive_pings = true;
        } else {
            t.idle_timeout = websocket::stream_base::none();
        }
        s.set_option(t);
        s.read_message_max(MAX_MESSAGE_BYTES);
        // Held weakly because the stream stores this callback and Impl holds the stream; a strong
        // reference would keep both alive in a ring.
        s.control_callback([weak = weak_from_this()](websocket::frame_type kind, beast::string_view payload) {
            auto self = weak.lock();
            if (self && kind == websocket::frame_type::close) self->closeReceived = true;
            if (!self || kind != websocket::frame_type::pong) return;
            self->ToMain([text = std::string(payload)](Impl& impl) {
                if (auto o = impl.owner.lock()) o->pongReceived.Invoke(text);
            });
        });
    }

    // Reports failure by throwing; the completion handler in WebSocket::ConnectAsync turns that
    // into a result. The timeout covers the connection and then starts afresh for the WebSocket
    // handshake, 5000 ms each when the option is not positive.
    asio::awaitable<void> Connect(Url url, WsConnectOptions options) {
        auto timeout = std::chrono::milliseconds(options.timeoutMs > 0 ? options.timeoutMs : 5000);
        detail::ByteStream stream = co_await detail::ConnectAsync(url, timeout);
        // From here the WebSocket's own time limits apply.
        stream.GetTransport().ExpiresAfter(std::chrono::milliseconds(0));
        ws = std::make_shared<WsStream>(std::move(stream));
        ws->set_option(websocket::stream_base::timeout{timeout, websocket::stream_base::none(), false});
        ws->set_option(websocket::stream_base::decorator([headers = options.headers](websocket::request_type& req) {
            for (const auto& [name, value] : headers) req.set(name, value);
        }));
        // DropSockets can clear ws while the handshake waits; this copy keeps the stream alive
        // until it returns.
        auto keep = ws;
        const std::string host = url.HostHeader();
        const std::string target = AppendQuery(url.target, options.query);
        const std::string protocols = HeaderValues(options.headers, "Sec-WebSocket-Protocol");
        const std::string extensions = HeaderValues(options.headers, "Sec-WebSocket-Extensions");
        co_await detail::HandshakeAsync(*keep, host, target, protocols, extensions);
        Configure(*keep, options.keepAliveSeconds);
    }

    // Has no exit of its own: it runs until a read throws, and the exception goes to ReadEnded.
    // The argument owns the stream while a read is pending.
    asio::awaitable<void> ReadLoop(std::shared_ptr<WsStream> keep) {
        WsStream& s = *keep;
        beast::flat_buffer buffer;
        for (;;) {
            co_await detail::ReadAsync(s, buffer);
            WsMessage message;
            message.type = s.got_text() ? WsMessageType::Text : WsMessageType::Binary;
            auto bytes = buffer.data();
            auto* p = static_cast<const std::uint8_t*>(bytes.data());
            message.data.assign(p, p + bytes.size());
            // The buffer is reused, so it must be emptied or the next message would be appended to
            // this one.
            buffer.consume(buffer.size());
            ToMain([m = std::move(message)](Impl& impl) {
                if (auto o = impl.owner.lock()) o->messageReceived.Invoke(m);
            });
        }
    }

    void StartReading() {
        if (!ws) return;
        asio::co_spawn(detail::NetService::Get().Io(), ReadLoop(ws),
                       [self = shared_from_this()](std::exception_ptr e) { self->ReadEnded(e); });
    }

    void ReadEnded(std::exception_ptr e) {
        WsClosed info;
        boost::system::error_code ec;
        try {
            if (e) std::rethrow_exception(e);
        } catch (const boost::system::system_error& err) {
            ec = err.code();
        } catch (const std::exception& err) {
            info.error = err.what();
        }
        // Tested first, so a drop or an error after our own close was asked for still counts as
        // Normal.
        if (closing) {
            // Our close: the read ends with `closed` or as aborted, depending on timing.
            info.kind = WsCloseKind::Normal;
        } else if (ec == websocket::error::closed || (ec && closeReceived)) {
            // A server that closes its end as soon as it sent the close frame fails our answer to
            // it, but closed the connection all the same.
            info.kind = WsCloseKind::ServerClose;
            if (ws) {
                const websocket::close_reason& why = ws->reason();
                info.code = why.code == websocket::close_code::none ? 1005 : static_cast<int>(why.code);
                info.reason = std::string(why.reason.data(), why.reason.size());
            }
        } else if (ec) {
            info.kind = IsDrop(ec) ? WsCloseKind::Dropped : WsCloseKind::Error;
            info.error = ec.message();
        } else {
            info.kind = WsCloseKind::Error;
        }
        ws.reset();
        open = false;
        outgoing.clear();
        ToMain([info = std::move(info)](Impl& impl) {
            impl.state = WsState::Closed;
            // Taken out, with the state already Closed, before closed is raised: a handler may
            // connect again at once, and a close it then asks for keeps its own operation. A close
            // asked for just after the read ended is completed here as well.
            auto op = std::move(impl.closeOp);
            impl.closeOp.reset();
            if (auto o = impl.owner.lock()) o->closed.Invoke(info);
            if (op) op->Complete(NetResult{});
        });
    }

    asio::awaitable<void> WriteLoop(std::shared_ptr<WsStream> keep) {
        WsStream& s = *keep;
        // Frames queued while a write waits are picked up by this same loop. Beast allows one
        // write at a time, so pings take their turn here too.
        while (!outgoing.empty()) {
            Outgoing next = std::move(outgoing.front());
            outgoing.pop_front();
            if (next.kind == Outgoing::Ping) {
                co_await detail::PingAsync(s, next.payload);
                continue;
            }
            co_await detail::WriteAsync(s, next.kind == Outgoing::Text, next.payload);
        }
    }

    // Needs StartReading to have run, as the server's answer is seen by the pending read. If the
    // frame cannot be sent, closing the socket ends that read, so the close is still reported.
    void SendClose() {
        if (!ws) return;
        // The pending read completes with `closed` once the server answered; that reports it.
        detail::SendCloseFrame(*ws, closeWhy, [self = shared_from_this()](boost::system::error_code ec) {
            if (ec) self->CloseSocket();
        });
    }

    void Enqueue(Outgoing item) {
        // Checked again here, as the connection may have ended since the caller's test on the main
        // thread; no data may follow the close frame.
        if (!ws || closing) return;
        outgoing.push_back(std::move(item));
        if (writing) return;
        writing = true;
        asio::co_spawn(detail::NetService::Get().Io(), WriteLoop(ws),
                       [self = shared_from_this()](std::exception_ptr e) {
                           self->writing = false;
                           // A failed write also ends the read; that reports the close.
                           if (e) self->outgoing.clear();
                       });
    }
};

WebSocket::Ptr WebSocket::Create() {
    auto impl = std::make_shared<Impl>();
    auto socket = std::make_shared<WebSocket>(impl);
    // Can be set only once the shared pointer exists. Without it events would be skipped and a
    // good connect would be reported as "Socket destroyed".
    impl->owner = socket;
    return socket;
}

WebSocket::WebSocket(std::shared_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

WebSocket::~WebSocket() {
    if (m_Impl->state == WsState::Closed) return;
    // Closing the socket ends the loops, which hold the state until then.
    m_Impl->OnNet([](Impl& impl) {
        // Needed when no stream exists yet: CloseSocket then does nothing, and the connect's
        // completion sees this flag and drops the new connection.
        impl.abandoned = true;
        impl.CloseSocket();
    });
}

WsState WebSocket::State() const { return m_Impl->state; }

// Allowed only when Closed, so an Impl serves one connection at a time and can be used again after
// a close. A malformed URL completes at once with an error and leaves the state as it was.
Operation<NetResult>::Ptr WebSocket::ConnectAsync(const std::string& url, WsConnectOptions options) {
    if (m_Impl->state != WsState::Closed)
        return Operation<NetResult>::Completed({ResultKind::NetworkError, 0, "Already connected"});
    auto parsed = ParseUrl(url);
    if (!parsed || (parsed->scheme != "ws" && parsed->scheme != "wss"))
        return Operation<NetResult>::Completed({ResultKind::NetworkError, 0, "Malformed URL"});
    auto op = Operation<NetResult>::Create();
    m_Impl->state = WsState::Connecting;
    detail::NetService::Get().Track(m_Impl);
    // Each count drops when its holder goes, so a handler a reset drops cannot keep it raised.
    ++s_Handshakes;
    ++s_HandshakesUnanswered;
    std::shared_ptr<void> handshake(nullptr, [](void*) { --s_Handshakes; });
    std::shared_ptr<void> unanswered(nullptr, [](void*) { --s_HandshakesUnanswered; });
    m_Impl->OnNet([op, url = std::move(*parsed), options = std::move(options), handshake = std::move(handshake),
                   unanswered = std::move(unanswered)](Impl& impl) mutable {
        // May be left over from an earlier connection; uncleared, the next end would count as our
        // own close.
        impl.closing = false;
        impl.closeReceived = false;
        asio::co_spawn(
            detail::NetService::Get().Io(), impl.Connect(std::move(url), std::move(options)),
            [self = impl.shared_from_this(), op, handshake = std::move(handshake),
             unanswered = std::move(unanswered)](std::exception_ptr e) mutable {
                NetResult result;
                try {
                    if (e) std::rethrow_exception(e);
                } catch (const boost::system::system_error& err) {
                    result = {ResultKind::NetworkError, 0,
                              err.code() == beast::error::timeout ? "Connection timeout" : err.code().message()};
                } catch (const std::exception& err) {
                    result = {ResultKind::NetworkError, 0, err.what()};
                }
                if (result.Ok() && self->abandoned) result = {ResultKind::NetworkError, 0, "Socket destroyed"};
                if (result.Ok()) {
                    self->open = true;
                    self->StartReading();
                    // A CloseAsync during the connect only set closing, as open was still false;
                    // its frame goes out now, after reading has started.
                    if (self->closing) self->SendClose();
                } else {
                    self->ws.reset();
                }
                self->ToMain([op, result, handshake = std::move(handshake)](Impl& owner) mutable {
                    // The socket may have gone on this thread while the connect finished on the
                    // network thread: then the connect failed, whatever the network said.
                    if (result.Ok() && owner.owner.expired())
                        result = {ResultKind::NetworkError, 0, "Socket destroyed"};
                    owner.state = !result.Ok() ? WsState::Closed : owner.closeOp ? WsState::Closing : WsState::Open;
                    op->Complete(result);
                    // A close asked for during the connect has nothing left to close.
                    if (auto close = result.Ok() ? nullptr : std::exchange(owner.closeOp, nullptr))
                        close->Complete(NetResult{});
                    // Released after Complete, so this connect counts in HandshakesInFlight until
                    // its operation has completed or the handler is dropped.
                    handshake.reset();
                });
                unanswered.reset();
            });
    });
    return op;
}

void WebSocket::SendText(std::string text) {
    if (!IsOpen()) return;
    m_Impl->OnNet([text = std::move(text)](Impl& impl) mutable { impl.Enqueue({Outgoing::Text, std::move(text)}); });
}

void WebSocket::SendBinary(std::vector<std::uint8_t> data) {
    if (!IsOpen()) return;
    m_Impl->OnNet([bytes = std::string(data.begin(), data.end())](Impl& impl) mutable {
        impl.Enqueue({Outgoing::Binary, std::move(bytes)});
    });
}

void WebSocket::Ping(std::string payload) {
    if (!IsOpen()) return;
    m_Impl->OnNet([p = std::move(payload)](Impl& impl) mutable { impl.Enqueue({Outgoing::Ping, std::move(p)}); });
}

int WebSocket::HandshakesInFlight() { return s_Handshakes.load(); }
int WebSocket::HandshakesUnanswered() { return s_HandshakesUnanswered.load(); }

// Leaves out 1004 to 1006 and 1015, which are reserved; CloseAsync admits 1005 apart. 3000 passes,
// 2999 does not.
bool IsSendableCloseCode(int code) {
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

// Arguments are checked before the state, so a bad code fails even on a closed socket. The
// operation completes right after closed is raised, or when the pending connect fails. A repeated
// call gets the first operation, and its own code and reason are not used.
Operation<NetResult>::Ptr WebSocket::CloseAsync(int code, std::string reason) {
    if (code != 1005 && !IsSendableCloseCode(code))
        return Operation<NetResult>::Completed(
            NetResult{ResultKind::NetworkError, 0, "close code " + std::to_string(code) + " may not be sent"});
    // A control frame carries at most 125 bytes, two of them the code, which leaves 123.
    if (reason.size() > 123)
        return Operation<NetResult>::Completed(
            NetResult{ResultKind::NetworkError, 0, "close reason longer than 123 bytes"});
    if (m_Impl->state == WsState::Closed) return Operation<NetResult>::Completed(NetResult{});
    if (m_Impl->closeOp) return m_Impl->closeOp;
    m_Impl->closeOp = Operation<NetResult>::Create();
    auto op = m_Impl->closeOp;
    m_Impl->state = WsState::Closing;
    m_Impl->OnNet([code, reason = std::move(reason)](Impl& impl) {
        if (impl.closing) return;
        impl.closing = true;
        impl.closeWhy = {};
        // With 1005 closeWhy keeps its default, so the frame carries no code and the reason is not
        // sent.
        if (code != 1005) impl.closeWhy = websocket::close_reason(static_cast<websocket::close_code>(code), reason);
        // During the connect the close goes out once the handshake is done.
        if (impl.open) impl.SendClose();
    });
    return op;
}

}  // namespace engine::net
