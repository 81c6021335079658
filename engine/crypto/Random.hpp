// Cryptographically strong random bytes, for tokens and keys.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::crypto {

// Throws std::runtime_error when the generator cannot deliver (it is never silently weak).
void FillRandomBytes(std::span<std::uint8_t> out);
std::vector<std::uint8_t> RandomBytes(std::size_t count);
// `byteCount` random bytes as lower-case hex (twice as many characters), for tokens and ids.
std::string RandomHex(std::size_t byteCount);

}  // namespace engine::crypto
