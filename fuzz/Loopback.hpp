// Raw loopback sockets for the fuzz targets of network readers: a server that answers every
// connection with the bytes of the current input, and a client that sends them to a server.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/crypto/Base64.hpp"
#include "engine/crypto/Digest.hpp"

namespace fuzzsupport {

inline void SetTimeouts(int fd, int ms) {
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

inline void SendAll(int fd, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Reads up to the end of an HTTP head; what it read, or nothing when the peer stopped first.
inline std::optional<std::string> ReadHead(int fd) {
    std::string head;
    char c = 0;
    while (head.size() < 64 * 1024 && ::recv(fd, &c, 1, 0) == 1) {
        head += c;
        if (head.size() >= 4 && head.compare(head.size() - 4, 4, "\r\n\r\n") == 0) return head;
    }
    return std::nullopt;
}

// Reads and drops until the peer closes or goes quiet.
inline void Drain(int fd) {
    char buf[4096];
    while (::recv(fd, buf, sizeof buf, 0) > 0) {}
}

// The Sec-WebSocket-Accept value of a handshake head's key; empty without one.
inline std::string WebSocketAccept(const std::string& head) {
    const std::string name = "Sec-WebSocket-Key: ";
    auto at = head.find(name);
    if (at == std::string::npos) return {};
    auto end = head.find("\r\n", at);
    const std::string key = head.substr(at + name.size(), end - at - name.size());
    auto digest =
        engine::crypto::Digest::Compute(engine::crypto::HashType::SHA1, key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11");
    return engine::crypto::Base64::Encode(digest);
}

// The engine once per process, quiet: every refused reply is logged.
inline void ReadyEngine() {
    static const bool ready = [] {
        engine::Engine::Reset();
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)ready;
}

// Steps frames until `done` or 10 s of real time (the network thread works in real time); `done` at the end.
template <class Done>
bool StepUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
        engine::Engine::Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return done();
}

inline int ConnectLoopback(std::uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    SetTimeouts(fd, 2000);
    return fd;
}

// Answers each connection: reads the request head, writes the reply bytes (after a WebSocket
// handshake answer when asked for), ends its side and waits for the client to finish. Without the
// handshake answer, "{accept}" in the reply stands for its value for the request's key, so that an
// answer written whole by a fuzz input can pass the client's check.
class ReplyServer {
public:
    ReplyServer() {
        m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(m_Listen, 16) != 0 ||
            ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            std::abort();
        m_Port = ntohs(addr.sin_port);
        m_Thread = std::thread([this] { Serve(); });
        m_Thread.detach();  // lives as long as the process
    }
    std::uint16_t Port() const { return m_Port; }
    void SetReply(std::string bytes, bool webSocket) {
        std::lock_guard lock(m_Mutex);
        m_Reply = std::move(bytes);
        m_WebSocket = webSocket;
    }

private:
    static std::string WithAccept(std::string reply, const std::string& head) {
        static const std::string MARK = "{accept}";
        std::size_t at = reply.find(MARK);
        if (at == std::string::npos) return reply;
        const std::string accept = WebSocketAccept(head);
        for (; at != std::string::npos; at = reply.find(MARK, at + accept.size()))
            reply.replace(at, MARK.size(), accept);
        return reply;
    }

    void Serve() {
        for (;;) {
            int fd = ::accept(m_Listen, nullptr, nullptr);
            if (fd < 0) continue;
            SetTimeouts(fd, 1000);
            std::string reply;
            bool webSocket = false;
            {
                std::lock_guard lock(m_Mutex);
                reply = m_Reply;
                webSocket = m_WebSocket;
            }
            if (auto head = ReadHead(fd)) {
                if (webSocket)
                    SendAll(fd,
                            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Accept: " +
                                WebSocketAccept(*head) + "\r\n\r\n");
                SendAll(fd, webSocket ? reply : WithAccept(reply, *head));
            }
            ::shutdown(fd, SHUT_WR);
            // A WebSocket client answers (pong, close) while it reads: give it a moment. An HTTP
            // client sends nothing more, and one that keeps the connection finds it closed.
            if (webSocket) {
                SetTimeouts(fd, 100);
                Drain(fd);
            }
            ::close(fd);
        }
    }

    int m_Listen = -1;
    std::uint16_t m_Port = 0;
    std::mutex m_Mutex;
    std::string m_Reply;
    bool m_WebSocket = false;
    std::thread m_Thread;
};

}  // namespace fuzzsupport
