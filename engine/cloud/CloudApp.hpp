// Client of one cloud-backend environment: function calls, sign-in with tickets and tokens kept
// across runs, and the document database. Talks HTTP with JSON to the configured endpoint.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Operation.hpp"

namespace engine::cloud {

// None: the backend answered (its code may still be a failure). Network and Http: the transport
// failed. Protocol: the reply could not be read.
enum class ErrorKind { None, Network, Http, Protocol };

struct CloudResult {
    ErrorKind errorKind = ErrorKind::None;
    int httpStatus = 0;
    std::string error;  // transport or reading error
    std::string code;   // backend code: empty on success, e.g. "TOKEN_EXPIRED"
    std::string message;
    std::string requestId;

    bool IsTransportError() const { return errorKind == ErrorKind::Network || errorKind == ErrorKind::Http; }
    bool Ok() const { return errorKind == ErrorKind::None && code.empty(); }
};

struct FunctionResponse : CloudResult {
    std::optional<std::string> data;  // JSON text of the function's return value
};

struct DocumentsResult : CloudResult {
    std::string documents = "[]";  // JSON array text
};

struct CountResult : CloudResult {
    std::int64_t total = 0;
};

struct AddResult : CloudResult {
    std::string id;
};

using DbValue = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string>;
enum class DbOp { Eq, Neq, Gt, Gte, Lt, Lte, In };

class CloudApp;

// A query of one collection: conditions joined by and, order, skip and limit.
class DbQuery {
public:
    DbQuery& Where(const std::string& field, DbValue value);
    DbQuery& Where(const std::string& field, DbOp op, DbValue value);
    DbQuery& WhereIn(const std::string& field, std::vector<DbValue> values);
    DbQuery& OrderBy(const std::string& field, bool descending = false);
    DbQuery& Skip(std::int64_t count);
    // The backend caps a page at 1000 documents; 100 when not set.
    DbQuery& Limit(std::int64_t count);
    Operation<DocumentsResult>::Ptr GetAsync() const;
    // Counts the documents that match the conditions; order, skip and limit are ignored.
    Operation<CountResult>::Ptr CountAsync() const;

    struct Condition {
        std::string field;
        DbOp op;
        std::vector<DbValue> values;  // one value, or the list of In
    };
    struct Order {
        std::string field;
        bool descending;
    };

private:
    friend class CloudApp;
    DbQuery(std::shared_ptr<CloudApp> app, std::string collection);

    std::shared_ptr<CloudApp> m_App;
    std::string m_Collection;
    std::vector<Condition> m_Where;
    std::vector<Order> m_Order;
    std::optional<std::int64_t> m_Skip;
    std::optional<std::int64_t> m_Limit;
};

class CloudApp : public std::enable_shared_from_this<CloudApp> {
public:
    using Ptr = std::shared_ptr<CloudApp>;

    // Throws std::invalid_argument for an empty environment id. Reads a sign-in kept from an
    // earlier run. The endpoint comes from Settings::Current().
    static Ptr Create(const std::string& envId, int timeoutMs);

    const std::string& EnvId() const;
    int TimeoutMs() const;

    // `paramObject` is the JSON text of the parameter object; sent as it stands.
    Operation<FunctionResponse>::Ptr CallFunctionAsync(const std::string& name, const std::string& paramObject);

    // Sign-in; a missing ticket is refused by the backend like a wrong one.
    Operation<CloudResult>::Ptr SignInWithTicketAsync(const std::optional<std::string>& ticket);
    Operation<CloudResult>::Ptr RefreshAccessTokenAsync();
    // Forgets the kept sign-in whatever the backend answers.
    Operation<CloudResult>::Ptr SignOutAsync();
    bool HasLoginState() const;
    const std::string& Uid() const;
    // For the push channel's connection.
    const std::string& AccessToken() const;

    Operation<AddResult>::Ptr AddDocumentAsync(const std::string& collection, const std::string& documentJson);
    DbQuery Collection(const std::string& collection);

    struct Tokens {
        std::string uid;
        std::string accessToken;
        std::string refreshToken;
    };
    CloudApp(std::string envId, int timeoutMs, std::string baseUrl);

private:
    friend class DbQuery;
    std::string Url(const std::string& path) const;
    std::string StatePath() const;
    void SaveTokens() const;

    std::string m_EnvId;
    int m_TimeoutMs;
    std::string m_BaseUrl;
    Tokens m_Tokens;  // secrets: never logged
};

// How each call reads a reply body that came with status 200, without a connection (for the reply
// fuzzer). The tokens are those a sign-in or a refresh would keep; a refresh's uid stays empty.
struct ReplyReadings {
    FunctionResponse function;
    CloudResult signIn;
    CloudApp::Tokens signInTokens;
    CloudResult refresh;
    CloudApp::Tokens refreshTokens;
    CloudResult signOut;
    AddResult add;
    DocumentsResult documents;
    CountResult count;
};
ReplyReadings ReadReplies(std::string body);

}  // namespace engine::cloud
