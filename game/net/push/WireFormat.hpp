// Protobuf tags: a field number and a wire type packed into one varint.
#pragma once

#include <cstdint>

namespace game {

struct WireFormat {
    enum class WireType : std::uint32_t {
        Varint = 0,
        Fixed64 = 1,
        LengthDelimited = 2,
        StartGroup = 3,
        EndGroup = 4,
        Fixed32 = 5,
    };

    static constexpr std::uint32_t MakeTag(std::uint32_t fieldNumber, WireType type) {
        return (fieldNumber << 3) | static_cast<std::uint32_t>(type);
    }
    static constexpr WireType GetTagWireType(std::uint32_t tag) { return static_cast<WireType>(tag & 7); }
    static constexpr std::uint32_t GetTagFieldNumber(std::uint32_t tag) { return tag >> 3; }
};

}  // namespace game
