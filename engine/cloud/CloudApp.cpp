#include "engine/cloud/CloudApp.hpp"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "engine/cloud/Settings.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SafeFile.hpp"
#include "engine/json/Value.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/Url.hpp"

namespace engine::cloud {

// Replies are read and bodies written with the engine's JSON, which keeps number texts as they
// came: the player's currencies are integers past 64 bits, and no double may round them on the way.
namespace {
constexpr std::size_t MAX_DEPTH = 64;
// Three tokens; a stored state far larger than this is not ours.
constexpr std::size_t MAX_STATE_BYTES = 64 * 1024;

// The JSON text of an object, built member by member.
class Body {
public:
    Body() : m_Writer(m_Text, m_Options) { m_Writer.BeginObject(); }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    json::Writer& Key(std::string_view key) {
        m_Writer.Key(key);
        return m_Writer;
    }
    std::string Take() {
        m_Writer.EndObject();
        return std::move(m_Text);
    }

private:
    std::string m_Text;
    json::Options m_Options;
    json::Writer m_Writer;
};

std::string StringMember(json::Value object, std::string_view key) {
    auto v = object.IsObject() ? object.Find(key) : std::nullopt;
    return v && v->IsString() ? std::string(v->Text()) : std::string();
}

// A member the reply must hold, a token or an id; its absence or an empty text makes the reply
// malformed (an empty token would leave a sign-in that says it succeeded signed out).
std::string RequiredString(const std::optional<json::Value>& object, std::string_view key) {
    auto v = object && object->IsObject() ? object->Find(key) : std::nullopt;
    if (!v || !v->IsString() || v->Text().empty()) throw std::runtime_error("no text \"" + std::string(key) + "\"");
    return std::string(v->Text());
}

// Reads the protocol reply into `result`; returns its data member (null when absent), or nothing
// when unreadable.
std::optional<json::Value> ReadReply(const net::HttpResponse& response, const json::Document& document, bool parsed,
                                     const std::string& parseError, CloudResult& result) {
    result.httpStatus = response.Status();
    if (!response.Ok()) {
        result.errorKind = response.result.IsNetworkError() ? ErrorKind::Network : ErrorKind::Http;
        result.error = response.result.error;
        return std::nullopt;
    }
    std::optional<json::Value> code;
    if (parsed && document.Root().IsObject()) code = document.Root().Find("code");
    if (!code || !code->IsString()) {
        result.errorKind = ErrorKind::Protocol;
        result.error = !parsed ? "Malformed reply: " + parseError : "Malformed reply: no code";
        return std::nullopt;
    }
    json::Value root = document.Root();
    result.code = std::string(code->Text());
    result.message = StringMember(root, "message");
    result.requestId = StringMember(root, "requestId");
    return root.Find("data");
}

template <class T>
using Fill = std::function<void(T&, std::optional<json::Value>)>;

// The result a reply gives: its protocol members, then what `fill` reads from its data member
// (absent data is given as nothing).
template <class T>
T ReadResponse(const net::HttpResponse& response, const Fill<T>& fill) {
    T result;
    json::Document document;
    std::string parseError;
    bool parsed = response.Ok() && document.Parse(response.body, MAX_DEPTH, parseError);
    auto data = ReadReply(response, document, parsed, parseError, result);
    if (result.errorKind == ErrorKind::None && result.code.empty() && fill) {
        try {
            fill(result, data);
        } catch (const std::exception& e) {
            result.errorKind = ErrorKind::Protocol;
            result.error = std::string("Malformed reply: ") + e.what();
        }
    }
    return result;
}

// Posts `body` to `url` and completes `op` with the result read from the reply.
template <class T>
typename Operation<T>::Ptr Exchange(const std::string& url, std::string body, const std::string& token, int timeoutMs,
                                    Fill<T> fill) {
    auto op = Operation<T>::Create();
    net::Headers headers;
    if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
    net::HttpClient::PostAsync(url, std::move(body), "application/json", std::move(headers), timeoutMs)
        ->OnCompleted([op, fill = std::move(fill)](const net::HttpResponse& response) {
            op->Complete(ReadResponse<T>(response, fill));
        });
    return op;
}

// The data members of each call's reply.
void ReadFunctionData(FunctionResponse& r, std::optional<json::Value> data) {
    if (data && !data->IsNull()) r.data = json::ValueText(*data);
}

CloudApp::Tokens ReadSignInTokens(const std::optional<json::Value>& data) {
    return {RequiredString(data, "uid"), RequiredString(data, "accessToken"), RequiredString(data, "refreshToken")};
}

// A refresh keeps the signed-in user: the uid stays empty.
CloudApp::Tokens ReadRefreshTokens(const std::optional<json::Value>& data) {
    std::string access = RequiredString(data, "accessToken");
    return {{}, std::move(access), RequiredString(data, "refreshToken")};
}

void ReadAddedId(AddResult& r, std::optional<json::Value> data) { r.id = RequiredString(data, "_id"); }

void ReadDocuments(DocumentsResult& r, std::optional<json::Value> data) {
    if (!data || !data->IsArray()) throw std::runtime_error("no documents");
    r.documents = json::ValueText(*data);
}

void ReadCount(CountResult& r, std::optional<json::Value> data) {
    auto total = data && data->IsObject() ? data->Find("total") : std::nullopt;
    if (!total || !total->IsNumber() || json::ParseInteger(total->Text(), r.total) != json::NumberStatus::Ok)
        throw std::runtime_error("no total");
}

void WriteDbValue(json::Writer& w, const DbValue& v) {
    std::visit(
        [&w](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::nullptr_t>) w.Null();
            else if constexpr (std::is_same_v<X, bool>) w.Bool(x);
            else if constexpr (std::is_same_v<X, std::int64_t>) w.Int(x);
            else if constexpr (std::is_same_v<X, double>) w.Double(x);
            else w.String(x);
        },
        v);
}

const char* OpName(DbOp op) {
    switch (op) {
        case DbOp::Eq:
            return "eq";
        case DbOp::Neq:
            return "neq";
        case DbOp::Gt:
            return "gt";
        case DbOp::Gte:
            return "gte";
        case DbOp::Lt:
            return "lt";
        case DbOp::Lte:
            return "lte";
        case DbOp::In:
            return "in";
    }
    return "eq";
}

std::string SafeFileName(const std::string& envId) {
    std::string out;
    for (unsigned char c : envId) {
        if (std::isalnum(c) || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            static const char* HEX = "0123456789abcdef";
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}
}  // namespace

// ---- CloudApp ----

CloudApp::Ptr CloudApp::Create(const std::string& envId, int timeoutMs) {
    if (envId.empty()) throw std::invalid_argument("environment id is empty");
    std::string endpoint = Settings::Current().backendEndpoint;
    if (endpoint.find("://") == std::string::npos) endpoint = "http://" + endpoint;
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    if (!net::ParseUrl(endpoint)) throw std::invalid_argument("backend endpoint is not an address");
    return std::make_shared<CloudApp>(envId, timeoutMs, endpoint);
}

CloudApp::CloudApp(std::string envId, int timeoutMs, std::string baseUrl)
    : m_EnvId(std::move(envId)), m_TimeoutMs(timeoutMs), m_BaseUrl(std::move(baseUrl)) {
    FileText read = ReadRegularFile(StatePath(), MAX_STATE_BYTES);
    if (read.status == FileStatus::Refused) Log::Error("The stored sign-in state is refused; signed out");
    if (!read) return;
    json::Document document;
    std::string error;
    if (!document.Parse(read.text, MAX_DEPTH, error) || !document.Root().IsObject()) return;
    json::Value o = document.Root();
    m_Tokens = {StringMember(o, "uid"), StringMember(o, "accessToken"), StringMember(o, "refreshToken")};
}

const std::string& CloudApp::EnvId() const { return m_EnvId; }
int CloudApp::TimeoutMs() const { return m_TimeoutMs; }
bool CloudApp::HasLoginState() const { return !m_Tokens.refreshToken.empty(); }
const std::string& CloudApp::Uid() const { return m_Tokens.uid; }
const std::string& CloudApp::AccessToken() const { return m_Tokens.accessToken; }

std::string CloudApp::Url(const std::string& path) const {
    return m_BaseUrl + "/v1/env/" + net::UrlEncode(m_EnvId) + "/" + path;
}

std::string CloudApp::StatePath() const {
    return (std::filesystem::path(Application::PersistentDataPath()) / "cloud" / (SafeFileName(m_EnvId) + ".json"))
        .string();
}

// Owner-only file, written to a temporary and renamed so that a crash never leaves half a file.
void CloudApp::SaveTokens() const {
    std::filesystem::path path = StatePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    ::chmod(path.parent_path().c_str(), 0700);
    if (!HasLoginState()) {
        std::filesystem::remove(path, ec);
        return;
    }
    Body state;
    state.Key("uid").String(m_Tokens.uid);
    state.Key("accessToken").String(m_Tokens.accessToken);
    state.Key("refreshToken").String(m_Tokens.refreshToken);
    std::string error;
    if (!WriteFileAtomically(path.string(), state.Take(), error, 0600)) Log::Error("Cannot store the sign-in state");
}

Operation<FunctionResponse>::Ptr CloudApp::CallFunctionAsync(const std::string& name, const std::string& paramObject) {
    return Exchange<FunctionResponse>(Url("functions/" + net::UrlEncode(name)), paramObject, m_Tokens.accessToken,
                                      m_TimeoutMs, ReadFunctionData);
}

Operation<CloudResult>::Ptr CloudApp::SignInWithTicketAsync(const std::optional<std::string>& ticket) {
    Body body;
    if (ticket) body.Key("ticket").String(*ticket);
    else body.Key("ticket").Null();
    auto self = shared_from_this();
    auto storeTokens = [self](CloudResult&, std::optional<json::Value> data) {
        self->m_Tokens = ReadSignInTokens(data);
        self->SaveTokens();
    };
    return Exchange<CloudResult>(Url("auth/signin"), body.Take(), {}, m_TimeoutMs, storeTokens);
}

Operation<CloudResult>::Ptr CloudApp::RefreshAccessTokenAsync() {
    if (!HasLoginState()) {
        CloudResult r;
        r.code = "NOT_SIGNED_IN";
        r.message = "no sign-in to refresh";
        return Operation<CloudResult>::Completed(std::move(r));
    }
    auto self = shared_from_this();
    Body body;
    body.Key("refreshToken").String(m_Tokens.refreshToken);
    return Exchange<CloudResult>(Url("auth/refresh"), body.Take(), {}, m_TimeoutMs,
                                 [self](CloudResult&, std::optional<json::Value> data) {
                                     Tokens tokens = ReadRefreshTokens(data);
                                     self->m_Tokens.accessToken = std::move(tokens.accessToken);
                                     self->m_Tokens.refreshToken = std::move(tokens.refreshToken);
                                     self->SaveTokens();
                                 });
}

Operation<CloudResult>::Ptr CloudApp::SignOutAsync() {
    Body body;
    body.Key("refreshToken").String(m_Tokens.refreshToken);
    std::string token = m_Tokens.accessToken;
    m_Tokens = {};
    SaveTokens();
    return Exchange<CloudResult>(Url("auth/signout"), body.Take(), token, m_TimeoutMs, nullptr);
}

Operation<AddResult>::Ptr CloudApp::AddDocumentAsync(const std::string& collection, const std::string& documentJson) {
    json::Document document;
    std::string error;
    if (!document.Parse(documentJson, MAX_DEPTH, error) || !document.Root().IsObject()) {
        AddResult r;
        r.code = "INVALID_PARAM";
        r.message = "document is not a JSON object";
        return Operation<AddResult>::Completed(std::move(r));
    }
    Body body;
    json::CopyValue(body.Key("document"), document.Root());
    return Exchange<AddResult>(Url("database/" + net::UrlEncode(collection) + "/add"), body.Take(),
                               m_Tokens.accessToken, m_TimeoutMs, ReadAddedId);
}

DbQuery CloudApp::Collection(const std::string& collection) { return DbQuery(shared_from_this(), collection); }

// ---- DbQuery ----

DbQuery::DbQuery(std::shared_ptr<CloudApp> app, std::string collection)
    : m_App(std::move(app)), m_Collection(std::move(collection)) {}

DbQuery& DbQuery::Where(const std::string& field, DbValue value) { return Where(field, DbOp::Eq, std::move(value)); }

DbQuery& DbQuery::Where(const std::string& field, DbOp op, DbValue value) {
    m_Where.push_back({field, op, {std::move(value)}});
    return *this;
}

DbQuery& DbQuery::WhereIn(const std::string& field, std::vector<DbValue> values) {
    m_Where.push_back({field, DbOp::In, std::move(values)});
    return *this;
}

DbQuery& DbQuery::OrderBy(const std::string& field, bool descending) {
    m_Order.push_back({field, descending});
    return *this;
}

DbQuery& DbQuery::Skip(std::int64_t count) {
    m_Skip = count;
    return *this;
}

DbQuery& DbQuery::Limit(std::int64_t count) {
    m_Limit = count;
    return *this;
}

namespace {
void WriteWhere(Body& body, const std::vector<DbQuery::Condition>& where) {
    json::Writer& w = body.Key("where");
    w.BeginArray();
    for (const auto& c : where) {
        w.BeginObject();
        w.Key("field");
        w.String(c.field);
        w.Key("op");
        w.String(OpName(c.op));
        w.Key("value");
        if (c.op == DbOp::In) {
            w.BeginArray();
            for (const auto& v : c.values) WriteDbValue(w, v);
            w.EndArray();
        } else {
            WriteDbValue(w, c.values.front());
        }
        w.EndObject();
    }
    w.EndArray();
}
}  // namespace

Operation<DocumentsResult>::Ptr DbQuery::GetAsync() const {
    Body body;
    WriteWhere(body, m_Where);
    json::Writer& w = body.Key("orderBy");
    w.BeginArray();
    for (const auto& o : m_Order) {
        w.BeginObject();
        w.Key("field");
        w.String(o.field);
        w.Key("direction");
        w.String(o.descending ? "desc" : "asc");
        w.EndObject();
    }
    w.EndArray();
    if (m_Skip) body.Key("skip").Int(*m_Skip);
    if (m_Limit) body.Key("limit").Int(*m_Limit);
    return Exchange<DocumentsResult>(m_App->Url("database/" + net::UrlEncode(m_Collection) + "/query"), body.Take(),
                                     m_App->m_Tokens.accessToken, m_App->m_TimeoutMs, ReadDocuments);
}

Operation<CountResult>::Ptr DbQuery::CountAsync() const {
    Body body;
    WriteWhere(body, m_Where);
    return Exchange<CountResult>(m_App->Url("database/" + net::UrlEncode(m_Collection) + "/count"), body.Take(),
                                 m_App->m_Tokens.accessToken, m_App->m_TimeoutMs, ReadCount);
}

ReplyReadings ReadReplies(std::string body) {
    net::HttpResponse response;
    response.result.status = 200;
    response.body = std::move(body);
    ReplyReadings r;
    r.function = ReadResponse<FunctionResponse>(response, ReadFunctionData);
    r.signIn = ReadResponse<CloudResult>(
        response, [&r](CloudResult&, std::optional<json::Value> data) { r.signInTokens = ReadSignInTokens(data); });
    r.refresh = ReadResponse<CloudResult>(
        response, [&r](CloudResult&, std::optional<json::Value> data) { r.refreshTokens = ReadRefreshTokens(data); });
    r.signOut = ReadResponse<CloudResult>(response, nullptr);
    r.add = ReadResponse<AddResult>(response, ReadAddedId);
    r.documents = ReadResponse<DocumentsResult>(response, ReadDocuments);
    r.count = ReadResponse<CountResult>(response, ReadCount);
    return r;
}

}  // namespace engine::cloud
