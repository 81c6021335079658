// Typed values read straight from simdjson's tape, without laying out a document's nodes: the fast
// path of FromJson. It settles only what it can settle exactly as the node reader would; on
// anything else (every fault included) it gives up, and the node reader reads the text again, so
// records, errors and error texts are the node reader's in every case.
#pragma once

#include "engine/json/Json.hpp"

#include <bit>
#include <cmath>
#include <concepts>
#include <cstring>
#include <limits>

namespace engine::json::detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

template <class T, class D>
using MemberType = std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>;

class TapeReader;

// A converter of a type of its own may read the tape too, with
//   static bool ReadTape(const detail::TapeReader&, std::uint32_t index, T&);  // false: leave it to Read
template <class T>
concept ReadsTape = requires(const TapeReader& t, T& out) {
    { Converter<T>::ReadTape(t, std::uint32_t{}, out) } -> std::same_as<bool>;
};

// Whether every value under T converts with the built-in converters or those that read the tape:
// any other converter of a field or a type reads nodes, which the tape does not have. `Seen` stops
// records that hold themselves.
template <class T, class Seen = boost::mp11::mp_list<>>
constexpr bool TapeReadable() {
    if constexpr (boost::mp11::mp_contains<Seen, T>::value) {
        return true;
    } else if constexpr (ReadsTape<T>) {
        return true;
    } else if constexpr (!requires { sizeof(Converter<T>); }) {
        return false;
    } else if constexpr (!std::is_base_of_v<BuiltInConverter, Converter<T>>) {
        return false;
    } else if constexpr (Record<T>) {
        using Next = boost::mp11::mp_push_back<Seen, T>;
        return []<template <class...> class L, class... D>(L<D...>) {
            return ((Field<T, D>::WITH == NONE && TapeReadable<MemberType<T, D>, Next>()) && ...);
        }(Members<T>{});
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
        return true;
    } else if constexpr (IsMap<T>::value) {
        return TapeReadable<typename T::mapped_type, Seen>();
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value || IsOptional<T>::value) {
        return TapeReadable<typename T::value_type, Seen>();
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        return TapeReadable<typename T::element_type, Seen>();
    } else {
        return false;
    }
}

// Whether a value of T may hold a record with an OnDeserialized hook. `Seen` stops records that
// hold themselves.
template <class T, class Seen = boost::mp11::mp_list<>>
constexpr bool HoldsHooks() {
    if constexpr (boost::mp11::mp_contains<Seen, T>::value) {
        return false;
    } else if constexpr (Record<T>) {
        if constexpr (requires(T& r, const Options& o) { r.OnDeserialized(o); }) {
            return true;
        } else {
            using Next = boost::mp11::mp_push_back<Seen, T>;
            return []<template <class...> class L, class... D>(L<D...>) {
                return (HoldsHooks<MemberType<T, D>, Next>() || ...);
            }(Members<T>{});
        }
    } else if constexpr (IsMap<T>::value) {
        return HoldsHooks<typename T::mapped_type, Seen>();
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value || IsOptional<T>::value) {
        return HoldsHooks<typename T::value_type, Seen>();
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        return HoldsHooks<typename T::element_type, Seen>();
    } else {
        return false;
    }
}

class TapeReader {
public:
    static constexpr std::uint64_t PAYLOAD = 0x00FFFFFFFFFFFFFFu;
    static constexpr std::uint32_t SATURATED_COUNT = 0xFFFFFF;

    TapeReader(const Tape& tape, std::string_view text, const Options& options)
        : m_Words(tape.Words()), m_Strings(tape.Strings()), m_Text(text), m_Options(options) {}

    const Options& GetOptions() const { return m_Options; }
    char KindAt(std::uint32_t i) const { return static_cast<char>(m_Words[i] >> 56); }
    // A container's word holds the index past its closing word.
    std::uint32_t EndOf(std::uint32_t i) const { return static_cast<std::uint32_t>(m_Words[i]); }
    std::uint32_t After(std::uint32_t i) const {
        switch (KindAt(i)) {
            case '[':
            case '{':
                return EndOf(i);
            case 'l':
            case 'u':
            case 'd':
                return i + 2;
            default:
                return i + 1;
        }
    }
    std::uint64_t NumberBits(std::uint32_t i) const { return m_Words[i + 1]; }
    std::string_view StringAt(std::uint32_t i) const {
        const char* at = m_Strings + (m_Words[i] & PAYLOAD);
        std::uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return {at + sizeof length, length};
    }
    // Elements of an array or members of an object; the tape's count stops at 24 bits.
    std::size_t CountOf(std::uint32_t i) const {
        std::size_t count = (m_Words[i] >> 32) & SATURATED_COUNT;
        if (count < SATURATED_COUNT) return count;
        count = 0;
        const bool object = KindAt(i) == '{';
        for (std::uint32_t j = i + 1, end = EndOf(i) - 1; j < end; j = After(object ? j + 1 : j)) ++count;
        return count;
    }
    // A container at this depth is within the limit the node reader enforces.
    bool MayEnter(std::size_t depth) const { return depth < m_Options.maxDepth; }
    // A value that is not read: the node reader refuses a text nested too deep wherever it is, so
    // its containers are counted all the same.
    bool Skip(std::uint32_t i, std::size_t depth) const {
        const std::uint32_t end = After(i);
        for (std::uint32_t j = i; j < end;) {
            switch (KindAt(j)) {
                case '[':
                case '{':
                    if (!MayEnter(depth++)) return false;
                    ++j;
                    break;
                case ']':
                case '}':
                    --depth;
                    ++j;
                    break;
                default:
                    j = After(j);
            }
        }
        return true;
    }

    // What the tape does not keep of a number's text, looked for in the text once when needed.
    // "-0" is an integer zero on the tape, like "0".
    bool MayHoldNegativeZero() {
        if (m_NegativeZero < 0) m_NegativeZero = ScanNegativeZero(m_Text);
        return m_NegativeZero != 0;
    }
    // A number too small for a double is a zero on the tape, which the node reader refuses; such a
    // number needs an exponent or hundreds of zeros.
    bool MayHoldUnderflow() {
        if (m_Underflow < 0) m_Underflow = ScanUnderflow(m_Text);
        return m_Underflow != 0;
    }
    static bool ScanNegativeZero(std::string_view text) {
        for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
            const char next = at + 2 < text.size() ? text[at + 2] : ' ';
            if (!(next >= '0' && next <= '9') && next != '.' && next != 'e' && next != 'E') return true;
        }
        return false;
    }
    static bool ScanUnderflow(std::string_view text) {
        for (char e : {'e', 'E'}) {
            for (const char* at = static_cast<const char*>(std::memchr(text.data(), e, text.size())); at;) {
                if (at != text.data() && at[-1] >= '0' && at[-1] <= '9') return true;
                const std::size_t next = static_cast<std::size_t>(at - text.data()) + 1;
                at = static_cast<const char*>(std::memchr(text.data() + next, e, text.size() - next));
            }
        }
        return text.find(std::string_view("0000000000000000000000000000000000000000000000000000000000000000")) !=
               std::string_view::npos;
    }

    // A record's OnDeserialized waits until the whole value has been read, so that a read that
    // declines part-way has run none: the node reader then runs each once on its own records. The
    // record must stay where it is until then (containers are read in place for it).
    template <class T>
    void DeferHook(T& record) {
        m_Hooks.push_back({&record, [](void* r, const Options& o) { static_cast<T*>(r)->OnDeserialized(o); }});
    }
    // In reading order, which is the node reader's: a record's own after those of its members.
    void RunHooks() const {
        for (const Hook& h : m_Hooks) h.run(h.record, m_Options);
    }

private:
    struct Hook {
        void* record;
        void (*run)(void*, const Options&);
    };

    const std::uint64_t* m_Words;
    const char* m_Strings;
    std::string_view m_Text;
    const Options& m_Options;
    int m_NegativeZero = -1;  // not looked for yet
    int m_Underflow = -1;
    std::vector<Hook> m_Hooks;
};

template <class T>
bool TapeValue(TapeReader& t, std::uint32_t i, std::size_t depth, T& out);

// As ReadInteger: exact integers in range, whether written "3", "3.0" or "3e0".
template <class I>
bool TapeInteger(TapeReader& t, std::uint32_t i, I& out) {
    using Wide = std::conditional_t<std::is_signed_v<I>, std::int64_t, std::uint64_t>;
    Wide wide = 0;
    switch (t.KindAt(i)) {
        case 'l': {
            const auto value = std::bit_cast<std::int64_t>(t.NumberBits(i));
            if constexpr (std::is_unsigned_v<I>) {
                if (value < 0 || (value == 0 && t.MayHoldNegativeZero())) return false;
            }
            wide = static_cast<Wide>(value);
            break;
        }
        case 'u':
            if constexpr (std::is_signed_v<I>) return false;
            else wide = t.NumberBits(i);
            break;
        case 'd': {
            const auto d = std::bit_cast<double>(t.NumberBits(i));
            if (d == 0 && t.MayHoldUnderflow()) return false;
            if (d != std::floor(d)) return false;
            constexpr double LIMIT =
                std::numeric_limits<Wide>::digits == 63 ? 9223372036854775808.0 : 18446744073709551616.0;
            if (d >= LIMIT || d < static_cast<double>(std::numeric_limits<Wide>::min())) return false;
            wide = static_cast<Wide>(d);
            break;
        }
        default:
            return false;
    }
    if (!std::in_range<I>(wide)) return false;
    out = static_cast<I>(wide);
    return true;
}

// As ReadFloating: the nearest F to the text. The tape holds the nearest double; that rounds to
// the nearest F too unless it lies exactly halfway between two of them.
template <class F>
bool TapeFloating(TapeReader& t, std::uint32_t i, F& out) {
    switch (t.KindAt(i)) {
        case 'l': {
            const auto value = std::bit_cast<std::int64_t>(t.NumberBits(i));
            if (value == 0 && t.MayHoldNegativeZero()) return false;
            out = static_cast<F>(value);
            return true;
        }
        case 'u':
            out = static_cast<F>(t.NumberBits(i));
            return true;
        case 'd': {
            const std::uint64_t bits = t.NumberBits(i);
            const auto d = std::bit_cast<double>(bits);
            if (d == 0) {
                if (t.MayHoldUnderflow()) return false;
                out = static_cast<F>(d);  // keeps the sign of "-0.0"
                return true;
            }
            const double magnitude = std::fabs(d);
            if constexpr (std::is_same_v<F, float>) {
                // Halfway between the largest float and the next power of two: from there on the
                // text overflows a float.
                constexpr double FLOAT_OVERFLOW = 0x1.ffffffp+127;
                if (!(magnitude >= std::numeric_limits<float>::min() && magnitude < FLOAT_OVERFLOW)) return false;
                constexpr std::uint64_t DROPPED = (std::uint64_t{1} << 29) - 1;  // bits a float does not keep
                if ((bits & DROPPED) == std::uint64_t{1} << 28) return false;
            } else {
                if (!(magnitude >= std::numeric_limits<double>::min())) return false;
            }
            out = static_cast<F>(d);
            return true;
        }
        case '"': {
            const std::string_view name = t.StringAt(i);
            if (name == "NaN") out = std::numeric_limits<F>::quiet_NaN();
            else if (name == "Infinity") out = std::numeric_limits<F>::infinity();
            else if (name == "-Infinity") out = -std::numeric_limits<F>::infinity();
            else return false;
            return true;
        }
        default:
            return false;
    }
}

// As ReadMembers: the first value of each key, read in declaration order.
template <class T>
bool TapeMembers(TapeReader& t, std::uint32_t object, std::size_t depth, T& record) {
    using Table = MemberTable<T>;
    constexpr std::size_t COUNT = Table::COUNT;
    const std::uint32_t end = t.EndOf(object) - 1;
    if constexpr (COUNT == 0) {
        for (std::uint32_t key = object + 1; key < end; key = t.After(key + 1))
            if (!t.Skip(key + 1, depth + 1)) return false;
        return true;
    } else {
        std::array<std::uint32_t, COUNT> at;  // 0: absent (the tape's first word is never a value)
        at.fill(0);
        for (std::uint32_t key = object + 1; key < end;) {
            const std::uint32_t value = key + 1;
            const std::size_t slot = Table::Lookup(t.StringAt(key));
            if (slot != NONE && at[slot] == 0) at[slot] = value;
            else if (!t.Skip(value, depth + 1)) return false;
            key = t.After(value);
        }
        return [&]<std::size_t... K>(std::index_sequence<K...>) {
            auto read = [&]<std::size_t M>(std::integral_constant<std::size_t, M>) {
                using D = boost::mp11::mp_at_c<Members<T>, M>;
                const std::uint32_t i = at[Table::SLOTS[M]];
                if constexpr (Field<T, D>::IGNORED) {
                    if (!t.GetOptions().includeIgnored) return i == 0 || t.Skip(i, depth + 1);
                }
                return i == 0 || TapeValue(t, i, depth + 1, record.*D::pointer);
            };
            return (read(std::integral_constant<std::size_t, K>{}) && ...);
        }
        (std::make_index_sequence<COUNT>{});
    }
}

inline bool TapeHasType(const TapeReader& t, std::uint32_t object) {
    if (t.KindAt(object) != '{') return false;
    for (std::uint32_t key = object + 1, end = t.EndOf(object) - 1; key < end; key = t.After(key + 1))
        if (t.StringAt(key) == "$type") return true;
    return false;
}

// A pointer's object when the node reader would build the declared type itself: no "$type" to
// look up, nothing abstract.
template <class T, class P>
bool TapePointee(TapeReader& t, std::uint32_t i, std::size_t depth, P& out) {
    if constexpr (std::is_abstract_v<T>) {
        return false;
    } else {
        if constexpr (std::is_polymorphic_v<T> && Record<T>) {
            if (TapeHasType(t, i)) return false;
        }
        P object;
        if constexpr (IsSharedPtr<P>::value) object = std::make_shared<T>();
        else object = std::make_unique<T>();
        if (!TapeValue(t, i, depth, *object)) return false;
        out = std::move(object);
        return true;
    }
}

// One non-null value, as Converter<T>::Read.
template <class T>
bool TapeConvert(TapeReader& t, std::uint32_t i, std::size_t depth, T& out) {
    const char kind = t.KindAt(i);
    if constexpr (ReadsTape<T>) {
        return Converter<T>::ReadTape(t, i, out);
    } else if constexpr (Record<T>) {
        if (kind != '{' || !t.MayEnter(depth) || !TapeMembers(t, i, depth, out)) return false;
        if constexpr (requires { out.OnDeserialized(t.GetOptions()); }) t.DeferHook(out);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (kind != 't' && kind != 'f') return false;
        out = kind == 't';
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return TapeInteger(t, i, out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> value{};
        if (!TapeInteger(t, i, value)) return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        return TapeFloating(t, i, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (kind != '"') return false;
        out.assign(t.StringAt(i));
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (kind != '[' || !t.MayEnter(depth)) return false;
        out.clear();
        out.reserve(t.CountOf(i));  // the exact count: the items never move once read
        for (std::uint32_t j = i + 1, end = t.EndOf(i) - 1; j < end; j = t.After(j)) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {  // no reference to a packed bit
                bool item = false;
                if (!TapeValue(t, j, depth + 1, item)) return false;
                out.push_back(item);
            } else if (!TapeValue(t, j, depth + 1, out.emplace_back())) {
                return false;
            }
        }
        return true;
    } else if constexpr (IsStdArray<T>::value) {
        if (kind != '[' || !t.MayEnter(depth) || t.CountOf(i) > out.size()) return false;
        std::size_t n = 0;
        for (std::uint32_t j = i + 1, end = t.EndOf(i) - 1; j < end; j = t.After(j))
            if (!TapeValue(t, j, depth + 1, out[n++])) return false;
        return true;
    } else if constexpr (IsMap<T>::value) {
        if (kind != '{' || !t.MayEnter(depth)) return false;
        out.clear();
        for (std::uint32_t j = i + 1, end = t.EndOf(i) - 1; j < end; j = t.After(j + 1)) {
            typename T::key_type key{};
            if (!KeyFromText(t.StringAt(j), key)) return false;
            auto [it, inserted] = out.try_emplace(std::move(key));
            if (!inserted) {  // a repeated key: the last one wins
                // Unless it would read over a value whose hooks wait.
                if constexpr (HoldsHooks<typename T::mapped_type>()) return false;
                it->second = typename T::mapped_type{};
            }
            if (!TapeValue(t, j + 1, depth + 1, it->second)) return false;
        }
        return true;
    } else if constexpr (IsOptional<T>::value) {
        return TapeValue(t, i, depth, out.emplace());
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        return TapePointee<typename T::element_type>(t, i, depth, out);
    } else {
        static_assert(!sizeof(T*), "TapeReadable lets no other type through");
    }
}

// As ReadValue: a null empties what is nullable and leaves the rest.
template <class T>
bool TapeValue(TapeReader& t, std::uint32_t i, std::size_t depth, T& out) {
    if (t.KindAt(i) == 'n') {
        if constexpr (IsNullable<T>::value) out = T{};
        return true;
    }
    return TapeConvert(t, i, depth, out);
}

}  // namespace engine::json::detail

namespace engine::json {

template <class T>
bool FromJsonDirect(std::string_view text, T& out, const Options& options) {
    if constexpr (!detail::TapeReadable<T>()) {
        return false;
    } else {
        // The node reader hands numbers with exponents of nine digits or more to the portable
        // reader; such a number that is still a normal double has at least 99,999,690 digits, so
        // only a text that long is searched for exponents.
        constexpr std::size_t LONG_TEXT = 95u << 20;
        if (text.size() >= std::numeric_limits<std::uint32_t>::max() / 2) return false;
        if (text.size() >= LONG_TEXT && detail::TapeReader::ScanUnderflow(text)) return false;
        detail::Tape tape;
        if (!tape.Parse(text)) return false;
        detail::TapeReader reader(tape, text, options);
        if (!detail::TapeValue(reader, 1, 0, out)) return false;
        reader.RunHooks();
        return true;
    }
}

}  // namespace engine::json
