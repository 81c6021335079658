/*
 * Fills buffers from OpenSSL's generator; the vector and hex forms both go through the one chunked
 * fill, so a failure reaches their callers as the same exception.
 */
#include "engine/crypto/Random.hpp"

#include <algorithm>
#include <stdexcept>

#include <openssl/rand.h>

namespace engine::crypto {

void FillRandomBytes(std::span<std::uint8_t> out) {
    // RAND_bytes takes an int count, so large buffers go in pieces.
    constexpr std::size_t CHUNK = 1u << 20;
    for (std::size_t done = 0; done < out.size(); done += CHUNK) {
        const std::size_t n = std::min(CHUNK, out.size() - done);
        if (RAND_bytes(out.data() + done, static_cast<int>(n)) != 1)
            throw std::runtime_error("random generator failed");
    }
}

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    FillRandomBytes(out);
    return out;
}

std::string RandomHex(std::size_t byteCount) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(byteCount * 2);
    for (std::uint8_t b : RandomBytes(byteCount)) {
        // High half first, so the byte 0x3A becomes "3a"; both indexes stay within 0 to 15.
        out += HEX[b >> 4];
        out += HEX[b & 15];
    }
    return out;
}

}  // namespace engine::crypto
