// The push channel of the local backend: the WebSocket connections of signed-in users, frames
// pushed to one user or all, pings, closes and drops, and what the clients sent. Runs on the
// backend's I/O thread; the calls from tests post their work there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "backend/LocalBackend.hpp"

namespace backend {

class PushHub {
public:
    explicit PushHub(boost::asio::io_context& io) : m_Io(io) {}
    PushHub(const PushHub&) = delete;
    PushHub& operator=(const PushHub&) = delete;

    // Accepts the upgrade `request` of the signed-in `uid` and serves the connection until it ends.
    boost::asio::awaitable<void> Serve(boost::beast::tcp_stream stream,
                                       boost::beast::http::request<boost::beast::http::string_body> request,
                                       std::string uid);

    // A client's message over `maxMessageBytes` ends its connection; at most `maxKeptFrames` of
    // the received frames are kept, the newest.
    void SetLimits(std::size_t maxMessageBytes, std::size_t maxKeptFrames);
    int ClientCount() const;
    // An empty uid sends to every client.
    void Push(const std::string& uid, std::vector<std::vector<std::uint8_t>> fragments, bool binary);
    void Ping(const std::string& payload);
    void Close(int code, const std::string& reason);
    void Drop();
    std::vector<PushedFrame> Received() const;
    int Pongs() const;
    // Called on the I/O thread with each frame a client sent, after it is kept; none by default.
    void SetReceiver(std::function<void(const PushedFrame&)> receiver);

    struct Client;
    struct Outgoing;

private:
    void Send(const std::shared_ptr<Client>& client, const Outgoing& out);
    void SendToAll(const std::string& uid, Outgoing out);

    boost::asio::io_context& m_Io;
    mutable std::mutex m_Mutex;  // guards everything below
    std::vector<std::weak_ptr<Client>> m_Clients;
    std::vector<PushedFrame> m_Received;
    int m_Pongs = 0;
    std::function<void(const PushedFrame&)> m_Receiver;
    std::size_t m_MaxMessageBytes = 64 << 10;
    std::size_t m_MaxKeptFrames = 1000;
};

}  // namespace backend
