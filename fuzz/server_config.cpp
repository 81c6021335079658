// Arbitrary bytes as typed database documents and the server list: the documents of "server_config"
// read as the entry reads them fail with a reason or give records (their dates only read); the
// server list reply fails with a reason or reads, writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/json/Json.hpp"
#include "fuzz/JsonRoundTrip.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/account/ServerGroup.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/JsonResponse.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto documents = engine::json::FromJson<std::vector<game::ServerConfig>>(text);
    if (!documents.Ok() && documents.Error().empty()) std::abort();
    if (documents.Ok())
        for (const game::ServerConfig& config : documents.Get()) (void)engine::json::ToJson(config);
    return fuzzsupport::CheckJsonRoundTrip<game::JsonResponse<std::vector<game::ServerGroup>>>(
        data, size, game::JsonDefaults::Settings());
}
