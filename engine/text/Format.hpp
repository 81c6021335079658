// Composite formats ("{0} of {1,5} {2:0.##}") and the text of one value under a format string,
// with the numeric, time-span and date-time rules of the runtime the game's texts are written for.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/FormatError.hpp"
#include "engine/text/Time.hpp"

namespace engine::text {

// One argument of a composite format: it keeps the argument's type, because the type decides the
// rules (a float keeps 7 digits under a custom format, a double 15; "X" of a negative int32 is
// 8 hex digits). Strings and texts are referenced, not copied: an argument lives for one call.
class FormatArg {
public:
    enum class Kind { Bool, Int32, UInt32, Int64, UInt64, BigInteger, Single, Double, String, TimeSpan, DateTime };

    template <std::integral T>
    FormatArg(T value);
    FormatArg(char) = delete;  // a character or a small number? Pass a string or an int.
    FormatArg(float value) : m_Kind(Kind::Single), m_Single(value) {}
    FormatArg(double value) : m_Kind(Kind::Double), m_Double(value) {}
    FormatArg(std::string_view text) : m_Kind(Kind::String), m_Text(text) {}
    FormatArg(const std::string& text) : m_Kind(Kind::String), m_Text(text) {}
    FormatArg(const char* text) : m_Kind(Kind::String), m_Text(text) {}
    FormatArg(TimeSpan span) : m_Kind(Kind::TimeSpan), m_Signed(span.Ticks()) {}
    FormatArg(DateTime time) : m_Kind(Kind::DateTime), m_Signed(time.Ticks()), m_Offset(time.OffsetMinutes()) {}
    // Arbitrary-precision integers (boost::multiprecision::cpp_int and its kin), taken by their
    // decimal text so that this header needs no Boost include.
    template <class Big>
    requires(!std::integral<Big> &&
             requires(const Big& v) {
                 { v.str() } -> std::convertible_to<std::string>;
                 { v.sign() } -> std::convertible_to<int>;
             }) FormatArg(const Big& value)
        : m_Kind(Kind::BigInteger), m_Owned(value.str()) {}

    Kind GetKind() const { return m_Kind; }

private:
    friend std::string ToString(const FormatArg& value, std::string_view format);

    Kind m_Kind;
    bool m_Bool = false;
    std::int64_t m_Signed = 0;  // Int32, Int64, TimeSpan and DateTime ticks
    std::uint64_t m_Unsigned = 0;
    float m_Single = 0;
    double m_Double = 0;
    int m_Offset = 0;  // DateTime offset in minutes
    std::string_view m_Text;
    std::string m_Owned;  // decimal text of a big integer
};

// Fills the format items of `format` with `args`. Each item is "{index[,alignment][:format]}";
// "{{" and "}}" stand for braces. Alignment pads with spaces, counted in UTF-16 units: positive
// aligns right, negative left. Throws FormatError (with the offset in the message) for an index
// past the arguments, an unclosed or stray brace, or a format its argument rejects.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args);

// The text of one value: bool "True"/"False", strings unchanged, numbers under a standard ("N0",
// "F2", "D3", "P0", "X8", "E", "G", "R") or custom ("0.##", "#,##0", "+0;-0") format, and the
// default text without a format (a float or double in its shortest round-trip form, "1E+30").
// Rounding: F, N, P, E and G with a precision round the exact binary value half away from zero
// (2.5 "F0" is "3"); custom formats first take 15 significant digits of a double (7 of a float),
// then round that decimal text half away from zero ("0.##" of 0.9765625 is "0.98", 1.005 "0.00"
// is "1.01"). Percent is written "26%" / "-26%". Precisions above 999 and the currency format "C"
// are rejected with FormatError.
std::string ToString(const FormatArg& value, std::string_view format = {});

template <std::integral T>
FormatArg::FormatArg(T value) {
    if constexpr (std::same_as<T, bool>) {
        m_Kind = Kind::Bool;
        m_Bool = value;
    } else if constexpr (std::is_signed_v<T>) {
        m_Kind = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
        m_Signed = value;
    } else {
        m_Kind = sizeof(T) <= 4 ? Kind::UInt32 : Kind::UInt64;
        m_Unsigned = value;
    }
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

}  // namespace engine::text
