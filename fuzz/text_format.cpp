// Arbitrary format patterns over every argument kind: a composite format, the text of one value and
// the time-span and date-time formats give text or throw FormatError, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <boost/multiprecision/cpp_int.hpp>

#include "engine/text/Format.hpp"
#include "engine/text/Time.hpp"
#include "engine/text/Utf.hpp"

namespace {
using namespace engine::text;

// Years 1 to 9999, the range every date of the game lies in.
constexpr std::int64_t MAX_DATE_TICKS = 3'155'378'975'999'999'999;

template <class F>
void Formats(F format) {
    try {
        const std::string text = format();
        (void)text.size();
    } catch (const FormatError&) {}
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // 8 bytes of value, 2 of offset, then the pattern.
    if (size < 10) return 0;
    std::int64_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    std::int16_t offset = 0;
    std::memcpy(&offset, data + 8, sizeof offset);
    const std::string_view pattern(reinterpret_cast<const char*>(data) + 10, size - 10);

    double asDouble = 0;
    std::memcpy(&asDouble, &bits, sizeof asDouble);
    float asFloat = 0;
    const auto low = static_cast<std::uint32_t>(bits);
    std::memcpy(&asFloat, &low, sizeof asFloat);
    const auto i32 = static_cast<std::int32_t>(low);
    const auto u64 = static_cast<std::uint64_t>(bits);
    const boost::multiprecision::cpp_int big = boost::multiprecision::cpp_int(bits) * bits * 1000003;
    const TimeSpan span(bits);
    const std::int64_t dateTicks = bits < 0 ? -(bits + 1) % (MAX_DATE_TICKS + 1) : bits % (MAX_DATE_TICKS + 1);
    const int offsetMinutes = offset % (14 * 60 + 1);
    const DateTime date = DateTime::FromTicks(dateTicks, offsetMinutes);

    const FormatArg args[] = {FormatArg(i32),  FormatArg(low),     FormatArg(bits),     FormatArg(u64),
                              FormatArg(big),  FormatArg(asFloat), FormatArg(asDouble), FormatArg(pattern),
                              FormatArg(span), FormatArg(date),    FormatArg(bits < 0)};
    Formats([&] { return FormatArgs(pattern, args); });
    for (const FormatArg& arg : args) Formats([&] { return ToString(arg, pattern); });
    Formats([&] { return span.ToString(pattern); });
    Formats([&] { return date.ToString(pattern); });
    return 0;
}
