// Arbitrary-precision integers in JSON: written as their decimal text in a string, read from a
// string or a number.
#pragma once

#include <string>

#include "engine/json/Json.hpp"

#include <boost/multiprecision/cpp_int.hpp>

namespace engine::json {

// Plain decimal digits after an optional '-'; throws std::runtime_error on any other text.
boost::multiprecision::cpp_int ParseBigInteger(const std::string& decimal);

// Decimal text (an optional "-", then digits) that does not parse reads as 0, as the backend expects.
template <>
struct Converter<boost::multiprecision::cpp_int> {
    static void Write(Writer& w, const boost::multiprecision::cpp_int& value);
    static bool Read(Reader& r, Value v, boost::multiprecision::cpp_int& out);
    // Strings and integers; a number with a fraction or an exponent is left to Read.
    static bool ReadTape(const detail::TapeReader& t, std::uint32_t index, boost::multiprecision::cpp_int& out);
};

}  // namespace engine::json
