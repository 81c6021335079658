#include "backend/MatchService.hpp"

#include <algorithm>
#include <optional>
#include <set>

#include <boost/json.hpp>

#include "engine/crypto/Digest.hpp"
#include "engine/text/Utf.hpp"

namespace backend {

namespace {

std::u16string LowerAscii(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
    return text;
}

std::optional<std::string> Param(const std::vector<std::pair<std::string, std::string>>& query, const char* key) {
    for (const auto& [k, v] : query)
        if (k == key) return v;
    return std::nullopt;
}

}  // namespace

GetHandler MakeMatchService(std::string secret, const std::vector<std::string>& words) {
    std::vector<std::u16string> lowered;
    for (const std::string& w : words)
        if (auto u = engine::text::Utf8ToUtf16(w); u && !u->empty()) lowered.push_back(LowerAscii(*u));
    return [secret = std::move(secret), lowered = std::move(lowered)](const auto& query) {
        const auto text = Param(query, "toCheck");
        const auto app = Param(query, "app");
        const auto sig = Param(query, "sig");
        if (!text || !app || app->empty() || !sig ||
            *sig != engine::crypto::Digest::ComputeHex(engine::crypto::HashType::MD5, secret + *text))
            return GetReply{403, R"({"error":"signature refused"})"};
        const auto units = engine::text::Utf8ToUtf16(*text);
        if (!units) return GetReply{400, R"({"error":"text is not UTF-8"})"};
        const std::u16string haystack = LowerAscii(*units);
        std::set<std::pair<std::size_t, std::size_t>> ranges;  // sorted by start, then end
        for (const std::u16string& w : lowered)
            for (auto at = haystack.find(w); at != std::u16string::npos; at = haystack.find(w, at + 1))
                ranges.insert({at, at + w.size() - 1});
        boost::json::object reply;
        std::size_t n = 0;
        for (const auto& range : ranges)
            reply[std::to_string(n++)] = boost::json::object{{"startPos", range.first}, {"endPos", range.second}};
        return GetReply{200, boost::json::serialize(reply)};
    };
}

}  // namespace backend
