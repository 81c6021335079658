// Arbitrary bytes as a fetchGameData reply: reading must fail cleanly or give a state that writes
// and reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/Json.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::json;
    const Options& options = game::JsonDefaults::Settings();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<game::GameData> first = FromJson<game::GameData>(text, options);
    if (!first) {
        if (first.Error().empty()) std::abort();
        return 0;
    }
    const std::string written = ToJson(first.Get(), options);
    Result<game::GameData> second = FromJson<game::GameData>(written, options);
    if (!second || ToJson(second.Get(), options) != written) std::abort();
    return 0;
}
