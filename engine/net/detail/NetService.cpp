#include "engine/net/detail/NetService.hpp"
#include "engine/core/ResetRegistry.hpp"

#include <boost/asio/ssl.hpp>

namespace engine::net::detail {

namespace {
// The io_context the current thread runs: handlers keep using theirs even while a reset stops it.
thread_local boost::asio::io_context* t_RunningIo = nullptr;
}  // namespace

NetService& NetService::Get() {
    static NetService s_Service;
    return s_Service;
}

NetService::NetService() {
    ResetRegistry::Add("Network", [this] { Shutdown(); });
}

NetService::~NetService() { Shutdown(); }

boost::asio::io_context& NetService::Io() {
    if (t_RunningIo) return *t_RunningIo;
    std::lock_guard lock(m_Mutex);
    if (!m_Io) {
        m_Io = std::make_unique<boost::asio::io_context>(1);
        m_Work = std::make_unique<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>>(
            m_Io->get_executor());
        m_Thread = std::thread([io = m_Io.get()] {
            t_RunningIo = io;
            io->run();
        });
    }
    return *m_Io;
}

boost::asio::ssl::context& NetService::Tls() {
    std::lock_guard lock(m_Mutex);
    if (!m_Tls) {
        m_Tls = std::make_unique<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
        m_Tls->set_default_verify_paths();
        m_Tls->set_verify_mode(boost::asio::ssl::verify_peer);
    }
    return *m_Tls;
}

void NetService::PostToMain(std::function<void()> fn) {
    LifeToken generation = m_Generation.Token();
    Engine::Post([generation, fn = std::move(fn)] {
        if (generation.IsAlive()) fn();
    });
}

void NetService::Track(std::weak_ptr<SocketOwner> owner) {
    std::lock_guard lock(m_Mutex);
    std::erase_if(m_Owners, [](const auto& w) { return w.expired(); });
    m_Owners.push_back(std::move(owner));
}

void NetService::Shutdown() {
    std::unique_ptr<boost::asio::io_context> io;
    std::vector<std::weak_ptr<SocketOwner>> owners;
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Io) return;
        m_Work.reset();
        m_Io->stop();
        io = std::move(m_Io);
        owners = std::move(m_Owners);
        m_Owners.clear();
    }
    if (m_Thread.joinable()) m_Thread.join();
    // Completions already queued for the main thread belong to the old world: drop them.
    m_Generation.Renew();
    for (auto& w : owners)
        if (auto o = w.lock()) o->DropSockets();
    io.reset();  // destroys pending handlers and the coroutine frames they own
}

bool SetServerName(ssl_st* ssl, const std::string& host) {
    // What SSL_set_tlsext_host_name expands to, without its C-style cast.
    return SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, const_cast<char*>(host.c_str())) != 0;
}

}  // namespace engine::net::detail
