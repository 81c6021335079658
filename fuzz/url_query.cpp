// Arbitrary text as an address and as a query: parsing fails or gives parts that rebuild the same
// address, and encoding, decoding and query building undo each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/Url.hpp"

namespace {
void Require(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::net;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto url = ParseUrl(text)) {
        Require(!url->scheme.empty() && !url->host.empty() && !url->port.empty());
        Require(!url->target.empty() && url->target.front() == '/');
        (void)url->IpLiteral();
        auto again = ParseUrl(url->scheme + "://" + url->HostHeader() + url->target);
        Require(again && again->scheme == url->scheme && again->host == url->host && again->port == url->port &&
                again->target == url->target);
    }

    Require(UrlDecode(UrlEncode(text)) == text);
    const QueryParams params = ParseQuery(text);
    for (const auto& [key, value] : params) (void)(key.size() + value.size());

    // Any pairs, built into a query and split again, come back unchanged.
    const std::string url = AppendQuery("http://h/p", params);
    const auto q = url.find('?');
    if (!params.empty()) {
        Require(q != std::string::npos);
        Require(ParseQuery(std::string_view(url).substr(q + 1)) == params);
    }
    return 0;
}
