#include "engine/json/BigInteger.hpp"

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

bool Converter<boost::multiprecision::cpp_int>::Read(Reader& r, Value v, boost::multiprecision::cpp_int& out) {
    if (!v.IsString() && !v.IsNumber()) return r.Fail(std::string("expected big integer, got ") + KindName(v.GetKind()));
    std::string_view text = v.Text();
    if (text.size() > MAX_DIGITS) return r.Fail("big integer longer than " + std::to_string(MAX_DIGITS) + " digits");
    out = IsDecimal(text) ? boost::multiprecision::cpp_int(std::string(text)) : boost::multiprecision::cpp_int(0);
    return true;
}

}  // namespace engine::json
