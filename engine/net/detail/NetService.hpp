// The network thread: one io_context run on its own thread, started on first use and stopped on
// Engine::Reset and at exit. Included only by engine/net sources.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Lifetime.hpp"

struct ssl_st;
struct ssl_session_st;

namespace engine::net::detail {

class ByteStream;

// Names the host for SNI on a client connection; false when OpenSSL refuses it.
bool SetServerName(ssl_st* ssl, const std::string& host);

// Something that owns sockets of the io_context and must drop them before it goes away.
class SocketOwner {
public:
    virtual ~SocketOwner() = default;
    // Called on the main thread after the network thread stopped.
    virtual void DropSockets() = 0;
};

class NetService final {
public:
    static NetService& Get();

    // Starts the thread when needed; valid until the next Shutdown. On the network thread, the
    // io_context it runs, even while Shutdown stops it.
    boost::asio::io_context& Io();
    // The client TLS context: TLS 1.2 at least, peers verified against the trusted certificates.
    // A stream keeps the context it was made with alive.
    std::shared_ptr<boost::asio::ssl::context> Tls();
    void SetTrustedCertificatesFile(std::string path);

    // Kept-alive connections per origin, a few each, closed after IDLE_LIMIT unused. Taken on any
    // thread (a caller may write its request itself), put back on the network thread only.
    std::optional<ByteStream> TakeIdle(const std::string& origin);
    void PutIdle(const std::string& origin, ByteStream stream);
    // Network thread only: TLS sessions per origin for resumption.
    ssl_session_st* Session(const std::string& origin);
    void KeepSession(const std::string& origin, ssl_st* ssl);
    static constexpr std::chrono::seconds IDLE_LIMIT{30};
    static constexpr std::size_t IDLE_PER_ORIGIN = 4;
    static constexpr std::size_t IDLE_TOTAL = 32;
    // Runs `fn` on the main thread unless the service was shut down in between.
    void PostToMain(std::function<void()> fn);
    void Track(std::weak_ptr<SocketOwner> owner);
    void Shutdown();

    ~NetService();
    NetService(const NetService&) = delete;
    NetService& operator=(const NetService&) = delete;

private:
    NetService();

    std::mutex m_Mutex;
    std::unique_ptr<boost::asio::io_context> m_Io;
    std::shared_ptr<boost::asio::ssl::context> m_Tls;
    std::string m_TrustFile;
    struct Idle;
    std::unique_ptr<Idle> m_Idle;  // replaced only while the network thread is stopped
    std::mutex m_IdleMutex;        // the kept connections of m_Idle
    void SweepIdle();
    std::unique_ptr<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_Work;
    std::thread m_Thread;
    std::vector<std::weak_ptr<SocketOwner>> m_Owners;
    Lifetime m_Generation;  // renewed by Shutdown: completions of the old world are dropped
};

}  // namespace engine::net::detail
