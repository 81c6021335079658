// Base64 (RFC 4648): the standard alphabet, and the URL-safe form of the request key.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

// Encoding always pads with "=" to whole groups of four. Decoding is strict: the length must be a
// multiple of four, "=" may only end the text, no other character outside the alphabet is allowed
// (no white space) and the bits a padded group leaves over must be zero, so every accepted text is
// exactly what Encode gives for the decoded bytes.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> data);
    static std::string Encode(std::string_view data);
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
    // URL-safe alphabet: "-" for "+" and "_" for "/"; the padding stays as it is.
    static std::string EncodeUrlSafe(std::span<const std::uint8_t> data);
    static std::optional<std::vector<std::uint8_t>> DecodeUrlSafe(std::string_view text);
    // Turns standard Base64 text into the URL-safe alphabet.
    static std::string ToUrlSafe(std::string_view base64);
};

}  // namespace engine::crypto
