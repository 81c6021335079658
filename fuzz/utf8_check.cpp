// UTF-8 checks over arbitrary bytes: the block check and the character-by-character reading agree
// on validity and on the first bad offset, and a repaired text is valid.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/text/Utf.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::text;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto exact = FindInvalidUtf8ByCharacter(text);
    if (FindInvalidUtf8(text) != exact || IsValidUtf8(text) != !exact) __builtin_trap();
    const std::string repaired = SanitizeUtf8(text);
    if (!IsValidUtf8(repaired) || FindInvalidUtf8ByCharacter(repaired) || (!exact && repaired != text)) __builtin_trap();
    return 0;
}
