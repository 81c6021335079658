// Encoded sizes, in bytes, of protobuf values.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// Counts how many bytes a value takes in the protobuf encoding, without its field tag. The signed,
// enum and length forms cast to unsigned and end in one of the two raw varint counts, and strings
// and messages add their own bytes to that.
class IMessage;

struct ComputeSize {
    static constexpr std::int32_t ComputeRawVarint32Size(std::uint32_t v) {
        if (v < (1u << 7)) return 1;
        if (v < (1u << 14)) return 2;
        if (v < (1u << 21)) return 3;
        if (v < (1u << 28)) return 4;
        return 5;
    }
    static constexpr std::int32_t ComputeRawVarint64Size(std::uint64_t v) {
        std::int32_t n = 1;
        // Each byte carries seven bits, so 300 needs one shift and gives 2, while the largest
        // value gives 10.
        while (v >= 0x80 && n < 10) {
            v >>= 7;
            ++n;
        }
        return n;
    }
    // A negative value is sent sign-extended to 64 bits.
    static constexpr std::int32_t ComputeInt32Size(std::int32_t v) {
        return v < 0 ? 10 : ComputeRawVarint32Size(static_cast<std::uint32_t>(v));
    }
    static constexpr std::int32_t ComputeEnumSize(std::int32_t v) { return ComputeInt32Size(v); }
    static constexpr std::int32_t ComputeLengthSize(std::int32_t length) {
        return ComputeRawVarint32Size(static_cast<std::uint32_t>(length));
    }
    static constexpr std::int32_t ComputeInt64Size(std::int64_t v) {
        return ComputeRawVarint64Size(static_cast<std::uint64_t>(v));
    }
    static constexpr std::int32_t ComputeUInt64Size(std::uint64_t v) { return ComputeRawVarint64Size(v); }
    // A 300-byte string gives 302, two of them for the length prefix.
    static std::int32_t ComputeStringSize(const std::string& s) {
        auto n = static_cast<std::int32_t>(s.size());
        return n + ComputeLengthSize(n);
    }
    static std::int32_t ComputeMessageSize(const IMessage& m);
};

}  // namespace game
