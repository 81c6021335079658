#include "backend/Protocol.hpp"

#include <boost/json/parse.hpp>

#include "engine/json/Value.hpp"
#include "engine/net/Url.hpp"
#include "engine/text/Utf.hpp"

namespace backend {

namespace {
namespace json = engine::json;
constexpr std::size_t MAX_DEPTH = 64;
}  // namespace

std::string Reply(const std::string& code, const std::string& message, std::string_view dataJson,
                  const std::string& requestId) {
    json::Document data;
    std::string error;
    if (!data.Parse(dataJson, MAX_DEPTH, error)) throw std::logic_error("reply data is not JSON: " + error);
    std::string out;
    json::Options options;
    json::Writer w(out, options);
    w.BeginObject();
    // Messages quote request paths, which may hold any bytes; the reply stays valid JSON.
    w.Key("code");
    w.String(engine::text::SanitizeUtf8(code));
    w.Key("message");
    w.String(engine::text::SanitizeUtf8(message));
    w.Key("requestId");
    w.String(requestId);
    w.Key("data");
    json::CopyValue(w, data.Root());
    w.EndObject();
    return out;
}

std::optional<std::string> CompactJson(std::string_view text) {
    json::Document document;
    std::string error;
    if (!document.Parse(text, MAX_DEPTH, error)) return std::nullopt;
    return json::ValueText(document.Root());
}

std::optional<std::string> MemberJson(std::string_view objectText, std::string_view key) {
    json::Document document;
    std::string error;
    if (!document.Parse(objectText, MAX_DEPTH, error) || !document.Root().IsObject()) return std::nullopt;
    auto member = document.Root().Find(key);
    if (!member) return std::nullopt;
    return json::ValueText(*member);
}

std::string MemberText(std::string_view objectText, std::string_view key) {
    json::Document document;
    std::string error;
    if (!document.Parse(objectText, MAX_DEPTH, error) || !document.Root().IsObject()) return {};
    auto member = document.Root().Find(key);
    if (!member || member->IsNull()) return {};
    if (member->IsString()) return std::string(member->Text());
    return json::ValueText(*member);
}

std::optional<boost::json::object> ParseObject(std::string_view text) {
    boost::system::error_code ec;
    auto v = boost::json::parse(text, ec);
    if (ec || !v.is_object()) return std::nullopt;
    return std::move(v.as_object());
}

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    while (!path.empty()) {
        if (path.front() == '/') {
            path.remove_prefix(1);
            continue;
        }
        auto slash = path.find('/');
        parts.push_back(engine::net::UrlDecode(path.substr(0, slash)));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash);
    }
    return parts;
}

std::string_view BearerToken(std::string_view authorization) {
    if (authorization.rfind("Bearer ", 0) != 0) return {};
    return authorization.substr(7);
}

std::string InternalError(const std::string& requestId) { return "internal error, request " + requestId; }

}  // namespace backend
