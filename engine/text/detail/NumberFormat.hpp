// Numeric format strings for each argument type; the entry points behind engine::text::ToString.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::text::detail {

// `bits` is 32 or 64: the width "X" shows of a negative value in two's complement.
std::string FormatSigned(std::int64_t value, int bits, std::string_view format);
std::string FormatUnsigned(std::uint64_t value, std::string_view format);
// `decimal` is the decimal text of the value, a leading '-' for negatives.
std::string FormatBigInteger(std::string_view decimal, std::string_view format);
std::string FormatSingle(float value, std::string_view format);
std::string FormatDouble(double value, std::string_view format);

}  // namespace engine::text::detail
