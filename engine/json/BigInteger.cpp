// GCC 12 at -O3 takes cpp_int's buffer growth in its string parse for an access out of bounds; it is
// not. The library is included first, so this file's copy of its code is compiled under the pragma.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include <boost/multiprecision/cpp_int.hpp>
#pragma GCC diagnostic pop
#endif

#include "engine/json/BigInteger.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine::json {

namespace {
// Longer texts are refused: parsing them costs time quadratic in their length.
constexpr std::size_t MAX_DIGITS = 4096;

bool IsDecimal(std::string_view text) {
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > start && text.find_first_not_of("0123456789", start) == std::string_view::npos;
}
}  // namespace

void Converter<boost::multiprecision::cpp_int>::Write(Writer& w, const boost::multiprecision::cpp_int& value) {
    w.String(value.str());
}

boost::multiprecision::cpp_int ParseBigInteger(const std::string& decimal) {
    return boost::multiprecision::cpp_int(decimal);
}

namespace {
// A text of at most MAX_DIGITS characters.
void ReadDecimal(std::string_view text, boost::multiprecision::cpp_int& out) {
    if (!IsDecimal(text)) {
        out = 0;
        return;
    }
    // A leading zero would make the library read octal (or throw on the digits 8 and 9).
    bool negative = text[0] == '-';
    std::string_view digits = text.substr(negative ? 1 : 0);
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    out = ParseBigInteger(std::string(digits));
    if (negative) out = -out;
}
}  // namespace

bool Converter<boost::multiprecision::cpp_int>::Read(Reader& r, Value v, boost::multiprecision::cpp_int& out) {
    if (!v.IsString() && !v.IsNumber()) return r.Expected("big integer", v.GetKind());
    std::string_view text = v.Text();
    if (text.size() > MAX_DIGITS) return r.Fail("big integer longer than " + std::to_string(MAX_DIGITS) + " digits");
    ReadDecimal(text, out);
    return true;
}

bool Converter<boost::multiprecision::cpp_int>::ReadTape(const detail::TapeReader& t, std::uint32_t index,
                                                         boost::multiprecision::cpp_int& out) {
    switch (t.KindAt(index)) {
        case 'l':  // "-0" is 0 either way
            out = std::bit_cast<std::int64_t>(t.NumberBits(index));
            return true;
        case 'u':
            out = t.NumberBits(index);
            return true;
        case '"': {
            std::string_view text = t.StringAt(index);
            if (text.size() > MAX_DIGITS) return false;
            ReadDecimal(text, out);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine::json
