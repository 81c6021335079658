// Authenticated encryption (AES-256-GCM) of small values at rest: the stored preferences' secrets.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine::crypto {

class Aead {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t NONCE_SIZE = 12;
    static constexpr std::size_t TAG_SIZE = 16;

    // A fresh random nonce, the cipher text and the tag, in that order. `associated` is bound to the
    // result without being encrypted (the name a value is stored under). Throws on a wrong key size.
    static std::vector<std::uint8_t> Seal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain,
                                          std::span<const std::uint8_t> associated);
    // Nothing when the key, the associated data or any byte differs from what Seal was given.
    static std::optional<std::vector<std::uint8_t>> Open(std::span<const std::uint8_t> key,
                                                         std::span<const std::uint8_t> sealed,
                                                         std::span<const std::uint8_t> associated);
};

}  // namespace engine::crypto
