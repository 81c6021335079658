/*
 * Runs asynchronous networking on one lazily started thread and keeps what connections share: the
 * client TLS context, idle streams and TLS sessions by origin. Io starts the thread; PutIdle
 * stores a stream and arms the sweep timer, and TakeIdle hands a stream out again. m_Mutex guards
 * the thread, the TLS context and the owners, m_IdleMutex the kept streams, while the sessions
 * have no lock and belong to the network thread. Shutdown stops and joins that thread before it
 * drops anything the handlers could touch, and the next Io starts afresh.
 */
#include "engine/net/detail/NetService.hpp"

#include <algorithm>
#include <deque>

#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/net/Tls.hpp"
#include "engine/net/detail/ByteStream.hpp"

namespace engine::net::detail {

namespace {
// The io_context the current thread runs: handlers keep using theirs even while a reset stops it.
thread_local boost::asio::io_context* t_RunningIo = nullptr;
using Clock = std::chrono::steady_clock;
}  // namespace

// Held as one object so that Shutdown can swap the whole state at once. The map owns one reference
// to each session, given back in the destructor.
struct NetService::Idle {
    struct Entry {
        std::string origin;
        ByteStream stream;
        Clock::time_point since;
    };
    std::deque<Entry> entries;  // oldest first
    std::map<std::string, ssl_session_st*> sessions;
    std::unique_ptr<boost::asio::steady_timer> sweep;

    ~Idle() {
        for (auto& [origin, session] : sessions) SSL_SESSION_free(session);
    }
};

NetService& NetService::Get() {
    static NetService s_Service;
    return s_Service;
}

NetService::NetService() : m_Idle(std::make_unique<Idle>()) {
    ResetRegistry::Add("Network", [this] { Shutdown(); });
}

NetService::~NetService() { Shutdown(); }

boost::asio::io_context& NetService::Io() {
    // Must come before the lock and the m_Io test: once Shutdown has moved m_Io out, a handler
    // still finishing would otherwise create a second io_context and thread.
    if (t_RunningIo) return *t_RunningIo;
    std::lock_guard lock(m_Mutex);
    if (!m_Io) {
        m_Io = std::make_unique<boost::asio::io_context>(1);
        // Without the work guard run() would return as soon as no operation is pending, and the
        // thread would end between requests.
        m_Work = std::make_unique<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>>(
            m_Io->get_executor());
        // Captures the raw pointer because Shutdown moves m_Io away while the thread may still
        // run; the context itself is destroyed only after the join.
        m_Thread = std::thread([io = m_Io.get()] {
            t_RunningIo = io;
            io->run();
            // OpenSSL keeps per-thread state (its error queue) until told the thread is done.
            OPENSSL_thread_stop();
        });
    }
    return *m_Io;
}

std::shared_ptr<boost::asio::ssl::context> NetService::Tls() {
    std::lock_guard lock(m_Mutex);
    if (!m_Tls) {
        auto tls = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
        SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
        // OpenSSL does not look up client sessions by itself, so Session and KeepSession hold them
        // by origin.
        SSL_CTX_set_session_cache_mode(tls->native_handle(), SSL_SESS_CACHE_CLIENT);
        tls->set_verify_mode(boost::asio::ssl::verify_peer);
        boost::system::error_code ec;
        if (m_TrustFile.empty()) {
            tls->set_default_verify_paths(ec);
        } else {
            tls->load_verify_file(m_TrustFile, ec);
        }
        // A load failure is only logged and the context is cached all the same; peer verification
        // stays on.
        if (ec) Log::Error("TLS: trusted certificates could not be loaded (" + ec.message() + ")");
        m_Tls = std::move(tls);
    }
    return m_Tls;
}

void NetService::SetTrustedCertificatesFile(std::string path) {
    std::lock_guard lock(m_Mutex);
    // Setting the same path again keeps the cached context instead of loading the certificates
    // anew.
    if (path == m_TrustFile) return;
    m_TrustFile = std::move(path);
    m_Tls.reset();  // made again with the new trust; streams keep theirs
}

// The lock covers only the search and the removal. The liveness check and the close come
// afterwards, when the stream belongs to this call alone, and each pass removes one entry, so the
// loop ends.
std::optional<ByteStream> NetService::TakeIdle(const std::string& origin) {
    for (;;) {
        std::optional<ByteStream> stream;
        Clock::time_point since;
        {
            std::lock_guard lock(m_IdleMutex);
            auto& entries = m_Idle->entries;
            // Newest first: the most recently used connection is the least likely to have been closed.
            auto it = std::find_if(entries.rbegin(), entries.rend(),
                                   [&](const Idle::Entry& e) { return e.origin == origin; });
            if (it == entries.rend()) return std::nullopt;
            stream.emplace(std::move(it->stream));
            since = it->since;
            // A reverse iterator's base() lies one past its element, hence the step first. With
            // origins A B A and a search for A, `it` is index 2, it.base() is the end, and
            // std::next(it).base() is index 2 again.
            entries.erase(std::next(it).base());
        }
        // Closed by the server while kept (or past the idle limit): dropped, and the next one tried.
        if (Clock::now() - since <= IDLE_LIMIT && stream->GetTransport().IdleOpen()) return stream;
        stream->GetTransport().Close();
    }
}

void NetService::PutIdle(const std::string& origin, ByteStream stream) {
    // Zero lifts the time limit, so the last request's timeout cannot hit the stream while it
    // waits.
    stream.GetTransport().ExpiresAfter(std::chrono::milliseconds(0));
    std::lock_guard lock(m_IdleMutex);
    auto& entries = m_Idle->entries;
    std::size_t same = 0;
    for (const auto& e : entries) same += e.origin == origin;
    // The entries are ordered by age, so the first match is this origin's oldest: a fifth stream
    // for one origin closes the first.
    if (same >= IDLE_PER_ORIGIN) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->origin != origin) continue;
            it->stream.GetTransport().Close();
            entries.erase(it);
            break;
        }
    }
    if (entries.size() >= IDLE_TOTAL) {
        entries.front().stream.GetTransport().Close();
        entries.pop_front();
    }
    entries.push_back({origin, std::move(stream), Clock::now()});
    if (!m_Idle->sweep) {
        // The timer shares the stream's executor, so the sweep runs where the stream's handlers
        // run.
        m_Idle->sweep = std::make_unique<boost::asio::steady_timer>(entries.back().stream.get_executor());
        SweepIdle();
    }
}

// Closes the connections unused for IDLE_LIMIT; runs while any are kept.
void NetService::SweepIdle() {
    // Both callers hold m_IdleMutex, which is not recursive, so nothing here may lock it. A stream
    // put back 1 s after the timer starts is 29 s old at the first sweep and goes at the second,
    // aged 59 s; TakeIdle checks the age itself for that reason.
    m_Idle->sweep->expires_after(IDLE_LIMIT);
    m_Idle->sweep->async_wait([this, idle = m_Idle.get()](const boost::system::error_code& ec) {
        // Destroying the timer completes the wait with an error, and the pointer comparison
        // catches a handler whose Idle was replaced.
        if (ec || idle != m_Idle.get()) return;
        std::lock_guard lock(m_IdleMutex);
        const auto now = Clock::now();
        std::erase_if(idle->entries, [&](Idle::Entry& e) {
            if (now - e.since < IDLE_LIMIT) return false;
            e.stream.GetTransport().Close();
            return true;
        });
        if (idle->entries.empty()) {
            // PutIdle takes a missing timer as the sign to start sweeping again.
            idle->sweep.reset();
            return;
        }
        SweepIdle();
    });
}

// The pointer is borrowed: the map keeps its reference, and the next KeepSession for the origin
// may free it.
ssl_session_st* NetService::Session(const std::string& origin) {
    auto it = m_Idle->sessions.find(origin);
    return it == m_Idle->sessions.end() ? nullptr : it->second;
}

void NetService::KeepSession(const std::string& origin, ssl_st* ssl) {
    // The get1 form adds a reference, which the map slot takes over once the session it held is
    // released.
    SSL_SESSION* session = SSL_get1_session(ssl);
    if (!session) return;
    auto& slot = m_Idle->sessions[origin];
    if (slot) SSL_SESSION_free(slot);
    slot = session;
}

void NetService::PostToMain(std::function<void()> fn) {
    // The token is taken at posting time, so a Shutdown before the main thread gets to `fn` makes
    // it dead and `fn` is skipped.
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

// Joins the network thread, so it must not be called from there. Without an io_context it returns
// at once, which makes repeated calls harmless.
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
    // Joined without m_Mutex: a handler still running may be waiting for it in Tls or Track, and
    // holding it here would deadlock.
    if (m_Thread.joinable()) m_Thread.join();
    // Completions already queued for the main thread belong to the old world: drop them.
    m_Generation.Renew();
    for (auto& w : owners)
        if (auto o = w.lock()) o->DropSockets();
    m_Idle = std::make_unique<Idle>();  // kept connections and the sweep timer go before their io_context
    io.reset();                         // destroys pending handlers and the coroutine frames they own
}

bool SetServerName(ssl_st* ssl, const std::string& host) {
    // What SSL_set_tlsext_host_name expands to, without its C-style cast.
    return SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, const_cast<char*>(host.c_str())) != 0;
}

}  // namespace engine::net::detail

namespace engine::net {

void SetTrustedCertificatesFile(std::string path) {
    detail::NetService::Get().SetTrustedCertificatesFile(std::move(path));
}

}  // namespace engine::net
