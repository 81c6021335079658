// The JSON form of engine::text::DateTime: ISO 8601 text with the value's own offset.
#pragma once

#include "engine/json/Json.hpp"
#include "engine/text/Time.hpp"

namespace engine::json {

// Date-times with their offset as ISO 8601 text ("2024-05-01T00:00:00+08:00"); the offset read stays
// with the value. The zero value is "0001-01-01T00:00:00+00:00".
template <>
struct Converter<text::DateTime> {
    static void Write(Writer& w, const text::DateTime& value);
    static bool Read(Reader& r, Value v, text::DateTime& out);
};

}  // namespace engine::json
