// Protected numbers and big integers in backend JSON: written as the text of the value in a JSON
// string, read from a string or a number. A field converter:
//   ENGINE_JSON_FIELDS(R, json::With<SpecialNumberConverter>(&R::gold))
#pragma once

#include <cstdint>
#include <type_traits>

#include <boost/multiprecision/cpp_int.hpp>

#include "engine/json/Json.hpp"

namespace game {

class SpecialNumberConverter {
public:
    // The kinds it converts; any other type is refused when the record is compiled.
    template <class T>
    static constexpr bool CONVERTS =
        std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> ||
        std::is_same_v<T, std::uint64_t> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
        std::is_same_v<T, boost::multiprecision::cpp_int>;

    static void Write(engine::json::Writer& w, std::int32_t value);
    static void Write(engine::json::Writer& w, std::uint32_t value);
    static void Write(engine::json::Writer& w, std::int64_t value);
    static void Write(engine::json::Writer& w, std::uint64_t value);
    static void Write(engine::json::Writer& w, bool value);
    static void Write(engine::json::Writer& w, float value);
    static void Write(engine::json::Writer& w, const boost::multiprecision::cpp_int& value);

    // A text that is not a number of the kind, or a value outside its range, fails the read.
    static bool Read(engine::json::Reader& r, engine::json::Value v, std::int32_t& out);
    static bool Read(engine::json::Reader& r, engine::json::Value v, std::uint32_t& out);
    static bool Read(engine::json::Reader& r, engine::json::Value v, std::int64_t& out);
    static bool Read(engine::json::Reader& r, engine::json::Value v, std::uint64_t& out);
    static bool Read(engine::json::Reader& r, engine::json::Value v, bool& out);
    static bool Read(engine::json::Reader& r, engine::json::Value v, float& out);
    // A text that does not parse reads as 0.
    static bool Read(engine::json::Reader& r, engine::json::Value v, boost::multiprecision::cpp_int& out);

    template <class T>
    requires(!CONVERTS<T>) static void Write(engine::json::Writer& w, const T& value) = delete;
    template <class T>
    requires(!CONVERTS<T>) static bool Read(engine::json::Reader& r, engine::json::Value v, T& out) = delete;
};

}  // namespace game
