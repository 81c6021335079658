// Arbitrary-precision integers in JSON: written as their decimal text in a string, read from a
// string or a number.
#pragma once

#include "engine/json/Json.hpp"

#include <boost/multiprecision/cpp_int.hpp>

namespace engine::json {

// Decimal text (an optional "-", then digits) that does not parse reads as 0, as the backend expects.
template <>
struct Converter<boost::multiprecision::cpp_int> {
    static void Write(Writer& w, const boost::multiprecision::cpp_int& value);
    static bool Read(Reader& r, Value v, boost::multiprecision::cpp_int& out);
};

}  // namespace engine::json
