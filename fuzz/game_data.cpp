// Arbitrary bytes as a fetchGameData reply: reading must fail cleanly or give a state that writes
// and reads back to the same text.
#include <cstddef>
#include <cstdint>

#include "fuzz/JsonRoundTrip.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzsupport::CheckJsonRoundTrip<game::GameData>(data, size, game::JsonDefaults::Settings());
}
