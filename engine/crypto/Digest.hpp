// Message digests (MD5, SHA-1, SHA-2) as raw bytes or hexadecimal text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

// Values are fixed: they travel as numbers.
enum class HashType : std::int32_t { MD5 = 0, SHA1 = 1, SHA256 = 2, SHA384 = 3, SHA512 = 4 };

class Digest {
public:
    // A value outside HashType gives MD5.
    static std::vector<std::uint8_t> Compute(HashType type, std::span<const std::uint8_t> data);
    static std::vector<std::uint8_t> Compute(HashType type, std::string_view data);
    static std::string ComputeHex(HashType type, std::span<const std::uint8_t> data, bool uppercase = false);
    static std::string ComputeHex(HashType type, std::string_view data, bool uppercase = false);
    // Two digits per byte, in order.
    static std::string ToHex(std::span<const std::uint8_t> bytes, bool uppercase = false);
};

}  // namespace engine::crypto
