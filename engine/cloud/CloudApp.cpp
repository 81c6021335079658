#include "engine/cloud/CloudApp.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <boost/json.hpp>

#include "engine/cloud/Settings.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/Url.hpp"

namespace engine::cloud {

namespace {
namespace json = boost::json;

// Reads the protocol reply into `result`; returns its data member, or nothing when unreadable.
std::optional<json::value> ReadReply(const net::HttpResponse& response, CloudResult& result) {
    result.httpStatus = response.Status();
    if (!response.Ok()) {
        result.errorKind = response.result.IsNetworkError() ? ErrorKind::Network : ErrorKind::Http;
        result.error = response.result.error;
        return std::nullopt;
    }
    boost::system::error_code ec;
    auto value = json::parse(response.body, ec);
    const json::value* code = (!ec && value.is_object()) ? value.as_object().if_contains("code") : nullptr;
    if (!code || !code->is_string()) {
        result.errorKind = ErrorKind::Protocol;
        result.error = ec ? "Malformed reply: " + ec.message() : "Malformed reply: no code";
        return std::nullopt;
    }
    auto& o = value.as_object();
    result.code = std::string(code->as_string());
    auto text = [&](const char* key) {
        auto* v = o.if_contains(key);
        return v && v->is_string() ? std::string(v->as_string()) : std::string();
    };
    result.message = text("message");
    result.requestId = text("requestId");
    auto* data = o.if_contains("data");
    return data ? *data : json::value();
}

// Posts `body` to `url` and completes `op` with the result that `fill` builds from the reply.
template <class T>
typename Operation<T>::Ptr Exchange(const std::string& url, std::string body, const std::string& token, int timeoutMs,
                                    std::function<void(T&, const json::value&)> fill) {
    auto op = Operation<T>::Create();
    net::Headers headers;
    if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
    net::HttpClient::PostAsync(url, std::move(body), "application/json", std::move(headers), timeoutMs)
        ->OnCompleted([op, fill = std::move(fill)](const net::HttpResponse& response) {
            T result;
            auto data = ReadReply(response, result);
            if (data && result.code.empty() && fill) {
                try {
                    fill(result, *data);
                } catch (const std::exception& e) {
                    result.errorKind = ErrorKind::Protocol;
                    result.error = std::string("Malformed reply: ") + e.what();
                }
            }
            op->Complete(std::move(result));
        });
    return op;
}

json::value ToJson(const DbValue& v) {
    return std::visit(
        [](const auto& x) -> json::value {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::nullptr_t>) return nullptr;
            else return json::value(x);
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
    std::ifstream in(StatePath(), std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    auto value = json::parse(text.str(), ec);
    if (ec || !value.is_object()) return;
    auto& o = value.as_object();
    auto read = [&](const char* key) {
        auto* v = o.if_contains(key);
        return v && v->is_string() ? std::string(v->as_string()) : std::string();
    };
    m_Tokens = {read("uid"), read("accessToken"), read("refreshToken")};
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
    std::string text = json::serialize(json::object{
        {"uid", m_Tokens.uid}, {"accessToken", m_Tokens.accessToken}, {"refreshToken", m_Tokens.refreshToken}});
    std::string temp = path.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Cannot store the sign-in state");
        return;
    }
    ::fchmod(fd, 0600);
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        Log::Error("Cannot store the sign-in state");
    }
}

Operation<FunctionResponse>::Ptr CloudApp::CallFunctionAsync(const std::string& name, const std::string& paramObject) {
    return Exchange<FunctionResponse>(Url("functions/" + net::UrlEncode(name)), paramObject, m_Tokens.accessToken,
                                      m_TimeoutMs, [](FunctionResponse& r, const json::value& data) {
                                          if (!data.is_null()) r.data = json::serialize(data);
                                      });
}

Operation<CloudResult>::Ptr CloudApp::SignInWithTicketAsync(const std::optional<std::string>& ticket) {
    json::object body;
    body["ticket"] = ticket ? json::value(*ticket) : json::value(nullptr);
    auto self = shared_from_this();
    auto storeTokens = [self](CloudResult&, const json::value& data) {
        const auto& o = data.as_object();
        self->m_Tokens = {std::string(o.at("uid").as_string()), std::string(o.at("accessToken").as_string()),
                          std::string(o.at("refreshToken").as_string())};
        self->SaveTokens();
    };
    return Exchange<CloudResult>(Url("auth/signin"), json::serialize(body), {}, m_TimeoutMs, storeTokens);
}

Operation<CloudResult>::Ptr CloudApp::RefreshAccessTokenAsync() {
    if (!HasLoginState()) {
        CloudResult r;
        r.code = "NOT_SIGNED_IN";
        r.message = "no sign-in to refresh";
        return Operation<CloudResult>::Completed(std::move(r));
    }
    auto self = shared_from_this();
    json::object body{{"refreshToken", m_Tokens.refreshToken}};
    return Exchange<CloudResult>(Url("auth/refresh"), json::serialize(body), {}, m_TimeoutMs,
                                 [self](CloudResult&, const json::value& data) {
                                     const auto& o = data.as_object();
                                     self->m_Tokens.accessToken = std::string(o.at("accessToken").as_string());
                                     self->m_Tokens.refreshToken = std::string(o.at("refreshToken").as_string());
                                     self->SaveTokens();
                                 });
}

Operation<CloudResult>::Ptr CloudApp::SignOutAsync() {
    json::object body{{"refreshToken", m_Tokens.refreshToken}};
    std::string token = m_Tokens.accessToken;
    m_Tokens = {};
    SaveTokens();
    return Exchange<CloudResult>(Url("auth/signout"), json::serialize(body), token, m_TimeoutMs, nullptr);
}

Operation<AddResult>::Ptr CloudApp::AddDocumentAsync(const std::string& collection, const std::string& documentJson) {
    boost::system::error_code ec;
    auto doc = json::parse(documentJson, ec);
    if (ec || !doc.is_object()) {
        AddResult r;
        r.code = "INVALID_PARAM";
        r.message = "document is not a JSON object";
        return Operation<AddResult>::Completed(std::move(r));
    }
    json::object body{{"document", std::move(doc)}};
    return Exchange<AddResult>(Url("database/" + net::UrlEncode(collection) + "/add"), json::serialize(body),
                               m_Tokens.accessToken, m_TimeoutMs, [](AddResult& r, const json::value& data) {
                                   r.id = std::string(data.as_object().at("_id").as_string());
                               });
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
json::object QueryBody(const std::vector<DbQuery::Condition>& where) {
    json::array conditions;
    for (const auto& c : where) {
        json::value value;
        if (c.op == DbOp::In) {
            json::array list;
            for (const auto& v : c.values) list.push_back(ToJson(v));
            value = std::move(list);
        } else {
            value = ToJson(c.values.front());
        }
        conditions.push_back(json::object{{"field", c.field}, {"op", OpName(c.op)}, {"value", std::move(value)}});
    }
    return json::object{{"where", std::move(conditions)}};
}
}  // namespace

Operation<DocumentsResult>::Ptr DbQuery::GetAsync() const {
    json::object body = QueryBody(m_Where);
    json::array order;
    for (const auto& o : m_Order)
        order.push_back(json::object{{"field", o.field}, {"direction", o.descending ? "desc" : "asc"}});
    body["orderBy"] = std::move(order);
    if (m_Skip) body["skip"] = *m_Skip;
    if (m_Limit) body["limit"] = *m_Limit;
    return Exchange<DocumentsResult>(
        m_App->Url("database/" + net::UrlEncode(m_Collection) + "/query"), json::serialize(body),
        m_App->m_Tokens.accessToken, m_App->m_TimeoutMs,
        [](DocumentsResult& r, const json::value& data) { r.documents = json::serialize(data.as_array()); });
}

Operation<CountResult>::Ptr DbQuery::CountAsync() const {
    return Exchange<CountResult>(m_App->Url("database/" + net::UrlEncode(m_Collection) + "/count"),
                                 json::serialize(QueryBody(m_Where)), m_App->m_Tokens.accessToken, m_App->m_TimeoutMs,
                                 [](CountResult& r, const json::value& data) {
                                     r.total = data.as_object().at("total").to_number<std::int64_t>();
                                 });
}

}  // namespace engine::cloud
