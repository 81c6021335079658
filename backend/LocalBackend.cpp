// The local backend's public calls; the server itself is in LocalBackendImpl.hpp.
#include "backend/LocalBackend.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

#include "backend/LocalBackendImpl.hpp"

namespace backend {

// Starts an HTTP and WebSocket server on the loopback address, run by one thread, and passes later
// calls on to the state behind it. Sign-in, functions, documents and the push hub are called
// without Impl's mutex, while environments, GET routes, faults and the clock change under it
// because requests read them too. A request can also skip the socket and be routed on the caller's
// own thread. Destruction stops the event loop and waits for its thread before the state goes.
LocalBackend::LocalBackend(BackendOptions options) : m_Impl(std::make_shared<Impl>(std::move(options))) {
    auto& impl = *m_Impl;
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), impl.options.port);
    impl.acceptor.open(endpoint.protocol());
    // Must come before bind: it lets a restarted backend take a fixed port whose old connections
    // still linger in TIME_WAIT.
    impl.acceptor.set_option(asio::socket_base::reuse_address(true));
    impl.acceptor.bind(endpoint);
    impl.acceptor.listen();
    // With options.port 0 the system picks the port at bind, so the real number has to be read
    // back from the socket. It is stored before the thread starts, which lets Port() and
    // Endpoint() read it without a lock.
    impl.port = impl.acceptor.local_endpoint().port();
    // Queued before the thread starts, since run() returns at once when the context has no work.
    asio::co_spawn(impl.io, impl.Accept(), asio::detached);
    impl.thread = std::thread([&impl] { impl.io.run(); });
}

LocalBackend::~LocalBackend() {
    m_Impl->io.stop();
    // The thread uses Impl through a plain reference, so it must have ended before m_Impl is
    // released.
    if (m_Impl->thread.joinable()) m_Impl->thread.join();
}

std::uint16_t LocalBackend::Port() const { return m_Impl->port; }
std::string LocalBackend::Endpoint() const { return "127.0.0.1:" + std::to_string(m_Impl->port); }

void LocalBackend::AddEnvironment(const std::string& envId) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->envs.push_back(envId);
}

GetReply LocalBackend::HandleInProcess(const std::string& method, const std::string& target,
                                       const std::string& authorization, const std::string& contentType,
                                       const std::string& body) {
    Request req{http::string_to_verb(method), target, 11};
    if (!authorization.empty()) req.set(http::field::authorization, authorization);
    if (!contentType.empty()) req.set(http::field::content_type, contentType);
    req.body() = body;
    // Derives Content-Length from the body, so the body has to be set first: a body of 5 bytes
    // gives 5.
    req.prepare_payload();
    Response res = m_Impl->Guarded(req);
    return {static_cast<int>(res.result_int()), std::move(res.body())};
}

void LocalBackend::SetDecoder(EnvelopeDecoder decoder) { m_Impl->functions.SetDecoder(std::move(decoder)); }

void LocalBackend::Register(const std::string& function, const std::string& command, FunctionHandler handler,
                            Right right) {
    m_Impl->functions.Register(function, command, std::move(handler), right);
}

void LocalBackend::RegisterGet(const std::string& path, GetHandler handler) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->getHandlers[path] = std::move(handler);
}

std::string LocalBackend::IssueTicket(const std::string& envId, const std::string& uid) {
    return m_Impl->signIn.IssueTicket(envId, uid);
}

void LocalBackend::SetAdmin(const std::string& uid, bool admin) { m_Impl->functions.SetAdmin(uid, admin); }
bool LocalBackend::IsAdmin(const std::string& uid) const { return m_Impl->functions.IsAdmin(uid); }
void LocalBackend::ExpireAccessTokens() { m_Impl->signIn.ExpireAccessTokens(); }
int LocalBackend::RefreshCount() const { return m_Impl->signIn.RefreshCount(); }

// Order matters, as TakeFault uses the earliest fault whose prefix matches. After "/v1" with count
// 2 and then an empty prefix with count 1, three requests under "/v1" take the first, the first
// and the second. A count of 0 still applies once, because the count is lowered only after the
// match.
void LocalBackend::InjectFault(Fault fault) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->faults.push_back(std::move(fault));
}

// Calls add up: 2 and then 3 make 5 failures. An accept already waiting is not affected, since the
// loop looks at the counter before it starts one. With the default back-off, three failures in a
// row wait 10, 20 and 40 ms.
void LocalBackend::InjectAcceptFailures(int count) { m_Impl->acceptFailures += count; }

void LocalBackend::SetClock(std::function<std::int64_t()> unixMilliseconds) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->clock = std::move(unixMilliseconds);
}

std::string LocalBackend::AddDocument(const std::string& envId, const std::string& collection,
                                      const std::string& json) {
    return m_Impl->documents.Add(envId, collection, json);
}

DocumentStore& LocalBackend::Store() { return m_Impl->documents.Store(); }

std::string LocalBackend::AllDocuments(const std::string& envId, const std::string& collection) {
    return m_Impl->documents.All(envId, collection);
}

bool LocalBackend::ReplaceDocument(const std::string& envId, const std::string& collection, const std::string& json) {
    return m_Impl->documents.Replace(envId, collection, json);
}

bool LocalBackend::RemoveDocument(const std::string& envId, const std::string& collection, const std::string& id) {
    return m_Impl->documents.Remove(envId, collection, id);
}

void LocalBackend::SetCollectionAccess(const std::string& collection, CollectionAccess access) {
    m_Impl->documents.SetAccess(collection, access);
}

// Reads the atomic counter, because the connection list itself belongs to the I/O thread.
int LocalBackend::OpenConnectionCount() const { return m_Impl->openConnections; }

int LocalBackend::PushClientCount() const { return m_Impl->push.ClientCount(); }

void LocalBackend::PushToUser(const std::string& uid, std::vector<std::uint8_t> frame) {
    m_Impl->push.Push(uid, {std::move(frame)}, true);
}

// An empty uid addresses every client, so the other push calls given an empty uid reach everyone
// as well.
void LocalBackend::PushToAll(std::vector<std::uint8_t> frame) { m_Impl->push.Push("", {std::move(frame)}, true); }

void LocalBackend::PushFragmented(const std::string& uid, std::vector<std::vector<std::uint8_t>> fragments,
                                  bool binary) {
    m_Impl->push.Push(uid, std::move(fragments), binary);
}

void LocalBackend::PingClients(const std::string& payload) { m_Impl->push.Ping(payload); }
void LocalBackend::ClosePushClients(int code, const std::string& reason) { m_Impl->push.Close(code, reason); }
void LocalBackend::DropPushClients() { m_Impl->push.Drop(); }
std::vector<PushedFrame> LocalBackend::ReceivedFromClients() const { return m_Impl->push.Received(); }
// The receiver runs on the only I/O thread: while it blocks, no connection is served, and it must
// not destroy the backend, whose destructor joins that thread.
void LocalBackend::SetPushReceiver(std::function<void(const PushedFrame&)> receiver) {
    m_Impl->push.SetReceiver(std::move(receiver));
}
int LocalBackend::PongsReceived() const { return m_Impl->push.Pongs(); }

}  // namespace backend
