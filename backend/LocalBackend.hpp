// A local stand-in of the cloud backend on 127.0.0.1: environments, cloud functions behind the
// encrypted envelope, sign-in with tickets and tokens, the document database in SQLite, the HTTP
// service variant of the function call and the WebSocket push channel. Runs its own thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/Envelope.hpp"

namespace backend {

class DocumentStore;

// What a function handler sees of one call.
struct CallContext {
    std::string envId;
    std::string uid;  // empty for the HTTP service, which runs before sign-in
    bool isAdmin = false;
    std::string function;
    std::string command;
    std::string params;         // JSON text of the decoded parameter record
    std::string contentType{};  // of the request, for the HTTP service

    // A string or number member of the parameters as text; empty when missing.
    std::string Param(const std::string& key) const;
};

// The JSON text of the function's return value, usually {"code":1,"msg":"","data":...}.
using FunctionHandler = std::function<std::string(const CallContext&)>;

// A plain GET route outside the cloud protocol (public services the client asks directly).
struct GetReply {
    int status = 200;
    std::string body;
};
using GetHandler = std::function<GetReply(const std::vector<std::pair<std::string, std::string>>& query)>;

// Public: also served by the HTTP service without a token (the sign-in routes).
enum class Right { Public, User, Admin };

enum class FaultKind { Delay, DropConnection, HttpStatus, MalformedBody };

struct Fault {
    FaultKind kind = FaultKind::HttpStatus;
    int delayMs = 0;
    int status = 500;
    int count = 1;             // number of requests it applies to
    std::string pathPrefix{};  // only requests whose path starts with it; empty for all
};

// Who may use a collection's documents. `Owner`: a user adds documents that carry their uid under
// "_openid" (set by the backend) and reads and counts only those; `PublicRead`: every signed-in
// user reads, nobody writes (the backend's owner seeds them); `WriteOnly`: users add, nobody reads.
enum class CollectionAccess { Owner, PublicRead, WriteOnly };

struct BackendOptions {
    std::string databasePath = ":memory:";
    std::string fixtureDir{};  // <dir>/<function>/<command>.json answers unhandled calls
    std::uint16_t port = 0;    // 0 picks a free port
    // Lifetimes from issue: a ticket not used by then is refused, a refresh token no longer refreshes.
    int ticketSeconds = 600;
    int accessTokenSeconds = 7200;
    int refreshTokenSeconds = 30 * 24 * 3600;
    // The monotonic clock of those lifetimes; empty for the steady clock (tests drive their own).
    std::function<std::chrono::steady_clock::time_point()> signInClock{};
    EnvelopeDecoder decoder{};                  // none: every function call is refused
    std::size_t maxRequestBodyBytes = 1 << 20;  // a larger body is answered 413 and the connection closed
    // First wait after a failed accept; it doubles up to a second. Tests that inject failures use 0.
    std::chrono::milliseconds acceptBackoff{10};
    // A connection waiting for the first byte of a request longer than this is closed.
    std::chrono::milliseconds idleTimeout{60'000};
    // Once a request has begun, its header and body must arrive within this, and its reply leave.
    std::chrono::milliseconds requestTimeout{30'000};
    // Connections open at once (push connections included). At the bound a new one takes the place
    // of the one that has waited longest for a request (idle, or with its header unfinished); when
    // every one is in a request or on the push channel, the new one is closed on accept.
    int maxConnections = 512;
    // A push client's message over this closes its connection (1009); received frames kept for tests.
    std::size_t maxPushMessageBytes = 64 << 10;
    std::size_t maxKeptPushFrames = 1000;
    // Rules per collection; any other collection is `Owner`.
    std::map<std::string, CollectionAccess> collectionAccess = {{"server_list", CollectionAccess::PublicRead},
                                                                {"server_config", CollectionAccess::PublicRead},
                                                                {"error_log", CollectionAccess::WriteOnly}};
};

struct PushedFrame {
    std::string uid;
    bool binary = true;
    std::vector<std::uint8_t> data;
};

class LocalBackend {
public:
    explicit LocalBackend(BackendOptions options = {});
    ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    std::uint16_t Port() const;
    std::string Endpoint() const;  // "127.0.0.1:<port>"

    void AddEnvironment(const std::string& envId);
    void SetDecoder(EnvelopeDecoder decoder);
    // An empty command handles every command of the function; the "admin" function needs Admin.
    void Register(const std::string& function, const std::string& command, FunctionHandler handler,
                  Right right = Right::User);
    // One request answered in-process as the server would, without a socket (for the request fuzzer).
    // `authorization` and `contentType` are the header values; empty ones are not sent.
    GetReply HandleInProcess(const std::string& method, const std::string& target, const std::string& authorization,
                             const std::string& contentType, const std::string& body);
    // Serves GET `path` (for example "/test/matchService.do") with the decoded query; replaces an earlier one.
    void RegisterGet(const std::string& path, GetHandler handler);
    // A one-use ticket that signs `uid` in to `envId`.
    std::string IssueTicket(const std::string& envId, const std::string& uid);
    void SetAdmin(const std::string& uid, bool admin);
    bool IsAdmin(const std::string& uid) const;
    void ExpireAccessTokens();
    int RefreshCount() const;
    void InjectFault(Fault fault);
    // The next `count` accepts fail as when descriptors run out; the server logs, backs off, retries.
    void InjectAcceptFailures(int count);
    // The clock of the network time route, in milliseconds since 1970; the system clock by default.
    void SetClock(std::function<std::int64_t()> unixMilliseconds);
    // Seeds a document from a test, past the access rules; returns its id.
    std::string AddDocument(const std::string& envId, const std::string& collection, const std::string& json);
    // Every document of a collection as a JSON array text, past the access rules (for tests).
    std::string AllDocuments(const std::string& envId, const std::string& collection);
    // Past the access rules: writes an ownerless document over the one of its "_id", or removes
    // one; false when there was none.
    bool ReplaceDocument(const std::string& envId, const std::string& collection, const std::string& json);
    bool RemoveDocument(const std::string& envId, const std::string& collection, const std::string& id);
    void SetCollectionAccess(const std::string& collection, CollectionAccess access);
    // The database behind the documents, where the entry service keeps its state and runs each
    // command as one transaction with the documents it writes.
    DocumentStore& Store();
    // Connections open now (push connections included).
    int OpenConnectionCount() const;

    // Push channel.
    int PushClientCount() const;
    void PushToUser(const std::string& uid, std::vector<std::uint8_t> frame);
    void PushToAll(std::vector<std::uint8_t> frame);
    // One message sent in the given fragments.
    void PushFragmented(const std::string& uid, std::vector<std::vector<std::uint8_t>> fragments, bool binary);
    void PingClients(const std::string& payload);
    void ClosePushClients(int code, const std::string& reason);
    // Ends every push connection without a close frame.
    void DropPushClients();
    std::vector<PushedFrame> ReceivedFromClients() const;
    // Called on the backend's thread with each frame a push client sends; replaces an earlier one.
    void SetPushReceiver(std::function<void(const PushedFrame&)> receiver);
    int PongsReceived() const;

    struct Impl;

private:
    std::shared_ptr<Impl> m_Impl;
};

}  // namespace backend
