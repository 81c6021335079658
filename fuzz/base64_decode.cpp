// Decodes arbitrary text in both alphabets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/crypto/Base64.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::crypto::Base64;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Decoding is strict, so every accepted text is the one encoding of its bytes.
    if (const auto bytes = Base64::Decode(text); bytes && Base64::Encode(*bytes) != text) std::abort();
    if (const auto bytes = Base64::DecodeUrlSafe(text); bytes && Base64::EncodeUrlSafe(*bytes) != text) std::abort();
    return 0;
}
