// Records described once (BOOST_DESCRIBE_STRUCT) convert to and from JSON text: converters per
// type (Converter<T>) and per field (ENGINE_JSON_FIELDS), renamed and ignored members, "$type" names.
#pragma once

#include "engine/json/Value.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

namespace engine::json {

// The value read, or why it could not be read.
template <class T>
class Result {
public:
    static Result Success(T value) { return Result(std::move(value), {}); }
    static Result Failure(std::string error) { return Result(std::nullopt, std::move(error)); }
    bool Ok() const { return m_Value.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& Get() const& { return *m_Value; }  // valid when Ok()
    T& Get() & { return *m_Value; }
    T Take() && { return std::move(*m_Value); }
    const std::string& Error() const { return m_Error; }

private:
    Result(std::optional<T> value, std::string error) : m_Value(std::move(value)), m_Error(std::move(error)) {}
    std::optional<T> m_Value;
    std::string m_Error;
};

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
std::string ToJson(const T& value, const Options& options = {});
template <class T>
Result<T> FromJson(std::string_view text, const Options& options = {});
template <class T>
T FromJsonOrThrow(std::string_view text, const Options& options = {});  // throws ParseError
// Reads into an existing value; members absent from the text keep what `out` holds.
template <class T>
bool FromJsonInto(std::string_view text, T& out, std::string& error, const Options& options = {});

// The conversion of one type. A specialisation holds
//   static void Write(Writer&, const T&);
//   static bool Read(Reader&, Value, T&);   // false after r.Fail(...); never sees null
template <class T, class Enable = void>
struct Converter;

// Any supported value: nulls leave non-nullable values untouched and empty the nullable ones.
template <class T>
void WriteValue(Writer& w, const T& value);
template <class T>
bool ReadValue(Reader& r, Value v, T& out);

// The two readers behind FromJson. The direct one reads simdjson's tape and declines (false, `out`
// possibly part-filled) whatever it cannot read exactly as the node reader does: every fault, any
// converter of a field or type of its own, "$type", the rare number texts the tape cannot tell
// apart. The node reader lays out the document's nodes first and words every error.
template <class T>
bool FromJsonDirect(std::string_view text, T& out, const Options& options = {});
template <class T>
Result<T> FromJsonByNodes(std::string_view text, const Options& options = {});

// A record with a member `void OnDeserialized(const Options&)` has it called once its members are read,
// once per read: the direct reader runs the hooks only when it has read the whole value.

// ---- Per-field attributes, listed after the record's description:
//   ENGINE_JSON_FIELDS(GameData,
//       json::Key(&GameData::uid, "_id"),
//       json::Ignore(&GameData::name),
//       json::With<SpecialNumberConverter>(&GameData::gold))
// A field converter holds Write and Read like Converter<T> (Write may be left out: the default is used).
// On a std::optional field it converts the contained value.
enum class AttributeKind { Key, Ignore, With };

template <class M>
struct KeyAttribute {
    static constexpr AttributeKind KIND = AttributeKind::Key;
    M member;
    const char* key;
};
template <class M>
struct IgnoreAttribute {
    static constexpr AttributeKind KIND = AttributeKind::Ignore;
    M member;
};
template <class C, class M>
struct WithAttribute {
    static constexpr AttributeKind KIND = AttributeKind::With;
    using Converter = C;
    M member;
};

template <class M>
constexpr KeyAttribute<M> Key(M member, const char* key) {
    return {member, key};
}
template <class M>
constexpr IgnoreAttribute<M> Ignore(M member) {
    return {member};
}
template <class C, class M>
constexpr WithAttribute<C, M> With(M member) {
    return {member};
}

#define ENGINE_JSON_FIELDS(C, ...) \
    [[maybe_unused]] constexpr auto EngineJsonFields(std::type_identity<C>) { return std::make_tuple(__VA_ARGS__); }

// ---- Polymorphic records under "$type": the bare class names that may be read, and how to build them.
class TypeBinder {
public:
    // Binds `name` to T, readable wherever T or one of its described bases is declared.
    template <class T>
    void Add(std::string name);
    // The name of a registered runtime type, or null.
    const std::string* NameOf(const std::type_info& type) const;

    // Used by the pointer converters.
    using WriteMembersFn = void (*)(Writer&, const void*);
    using CreateFn = bool (*)(Reader&, Value, void*&);  // builds a T and yields it as a Base*
    WriteMembersFn FindWriter(const std::type_info& type) const;
    CreateFn FindCreator(std::string_view name, const std::type_info& base) const;
    bool Knows(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        std::type_index type;
        WriteMembersFn writeMembers;
        std::vector<std::pair<std::type_index, CreateFn>> creators;  // by declared base
    };
    template <class T, class B>
    static void AddCreators(Entry& entry);
    const Entry* FindByType(const std::type_info& type) const;

    std::vector<Entry> m_Entries;  // in registration order: the first of a name wins
};

// ---- Implementation

namespace detail {
namespace bd = boost::describe;

template <class T>
concept Record = std::is_class_v<T> && bd::has_describe_members<T>::value;

template <class T>
using Members = bd::describe_members<T, bd::mod_public | bd::mod_inherited>;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsNullable : IsOptional<T> {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsNullable<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
constexpr auto OwnAttributes() {
    if constexpr (requires { EngineJsonFields(std::type_identity<T>{}); })
        return EngineJsonFields(std::type_identity<T>{});
    else return std::tuple<>{};
}

// A record's attributes, then those of its bases, so a derived record may override a base's.
template <class T>
constexpr auto AllAttributes() {
    return []<template <class...> class L, class... B>(L<B...>) {
        return std::tuple_cat(OwnAttributes<T>(), AllAttributes<typename B::type>()...);
    }(bd::describe_bases<T, bd::mod_any_access>{});
}

inline constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// The base of the converters defined here, which the tape reader knows to convert as they do.
struct BuiltInConverter {};

template <AttributeKind K, class Tuple, class P>
constexpr std::size_t FindAttribute(const Tuple& attributes, P pointer) {
    std::size_t found = NONE;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] auto check = [&](std::size_t i, const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (A::KIND == K && std::is_same_v<decltype(a.member), P>) {
                if (found == NONE && a.member == pointer) found = i;
            }
        };
        (check(I, std::get<I>(attributes)), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Tuple>>{});
    return found;
}

// What the attributes say about member D of record T.
template <class T, class D>
struct Field {
    static constexpr auto ATTRIBUTES = AllAttributes<T>();
    using Attributes = std::decay_t<decltype(ATTRIBUTES)>;
    static constexpr std::size_t KEY = FindAttribute<AttributeKind::Key>(ATTRIBUTES, D::pointer);
    static constexpr std::size_t WITH = FindAttribute<AttributeKind::With>(ATTRIBUTES, D::pointer);
    static constexpr bool IGNORED = FindAttribute<AttributeKind::Ignore>(ATTRIBUTES, D::pointer) != NONE;
    static constexpr std::string_view Name() {
        if constexpr (KEY != NONE) return std::get<KEY>(ATTRIBUTES).key;
        else return D::name;
    }
};

template <class C, class V>
void WriteWith(Writer& w, const V& value) {
    if constexpr (IsOptional<V>::value) {
        if (!value) w.Null();
        else WriteWith<C>(w, *value);
    } else if constexpr (requires { C::Write(w, value); }) {
        C::Write(w, value);
    } else {
        WriteValue(w, value);
    }
}

template <class C, class V>
bool ReadWith(Reader& r, Value v, V& out) {
    if (v.IsNull()) {
        if constexpr (IsNullable<V>::value) out = V{};
        return true;
    }
    if constexpr (IsOptional<V>::value) {
        typename V::value_type value{};
        if (!C::Read(r, v, value)) return false;
        out = std::move(value);
        return true;
    } else {
        return C::Read(r, v, out);
    }
}

template <class T, class D>
void WriteField(Writer& w, const T& record) {
    using F = Field<T, D>;
    if constexpr (F::IGNORED) {
        if (!w.GetOptions().includeIgnored) return;
    }
    w.Key(F::Name());
    if constexpr (F::WITH != NONE)
        WriteWith<typename std::tuple_element_t<F::WITH, typename F::Attributes>::Converter>(w, record.*D::pointer);
    else WriteValue(w, record.*D::pointer);
}

template <class T, class D>
bool ReadField(Reader& r, std::optional<Value> found, T& record) {
    using F = Field<T, D>;
    if constexpr (F::IGNORED) {
        if (!r.GetOptions().includeIgnored) return true;
    }
    if (!found) return true;
    bool ok;
    if constexpr (F::WITH != NONE)
        ok = ReadWith<typename std::tuple_element_t<F::WITH, typename F::Attributes>::Converter>(r, *found,
                                                                                                 record.*D::pointer);
    else ok = ReadValue(r, *found, record.*D::pointer);
    return ok || r.AtKey(F::Name());
}

// The length and three characters of a key, mixed: no loop over the key, and enough to spread
// the few keys of one record (those that collide are told apart by the comparison after).
constexpr std::uint32_t HashKey(std::string_view key) {
    if (key.empty()) return 0;
    auto at = [key](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(key[i])); };
    std::uint32_t h =
        static_cast<std::uint32_t>(key.size()) ^ at(0) << 8 ^ at(key.size() / 2) << 16 ^ at(key.size() - 1) << 24;
    h *= 0x9E3779B1u;
    return h ^ h >> 16;
}

template <class W>
W KeyWord(std::string_view key, std::size_t at) {
    W word;
    std::memcpy(&word, key.data() + at, sizeof word);
    return word;
}

// Keys are short: words compared inline, the last one overlapping the one before, beat a call.
inline bool SameKey(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (KeyWord<std::uint64_t>(a, i) != KeyWord<std::uint64_t>(b, i)) return false;
        return KeyWord<std::uint64_t>(a, n - 8) == KeyWord<std::uint64_t>(b, n - 8);
    }
    if (n >= 4)
        return KeyWord<std::uint32_t>(a, 0) == KeyWord<std::uint32_t>(b, 0) &&
               KeyWord<std::uint32_t>(a, n - 4) == KeyWord<std::uint32_t>(b, n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The keys of a record's members, computed once per type: a key maps to its slot, the first member
// of that name, so same-named members read the same value and a missing key costs one probe.
template <class T>
struct MemberTable {
    static constexpr std::size_t COUNT = boost::mp11::mp_size<Members<T>>::value;
    static constexpr auto NAMES = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<std::string_view, COUNT>{Field<T, boost::mp11::mp_at_c<Members<T>, I>>::Name()...};
    }
    (std::make_index_sequence<COUNT>{});
    static constexpr auto SLOTS = [] {
        std::array<std::size_t, COUNT> slots{};
        for (std::size_t i = 0; i < COUNT; ++i) {
            slots[i] = i;
            for (std::size_t j = 0; j < i; ++j)
                if (NAMES[j] == NAMES[i]) {
                    slots[i] = slots[j];
                    break;
                }
        }
        return slots;
    }();
    static constexpr std::size_t BUCKETS = [] {
        std::size_t n = 4;
        while (n < 2 * COUNT) n *= 2;
        return n;
    }();
    static constexpr auto BUCKET_SLOT = [] {
        std::array<std::size_t, BUCKETS> buckets{};
        buckets.fill(NONE);
        for (std::size_t i = 0; i < COUNT; ++i) {
            if (SLOTS[i] != i) continue;
            std::size_t b = HashKey(NAMES[i]) & (BUCKETS - 1);
            while (buckets[b] != NONE) b = (b + 1) & (BUCKETS - 1);
            buckets[b] = i;
        }
        return buckets;
    }();
    static std::size_t Lookup(std::string_view key) {
        for (std::size_t b = HashKey(key) & (BUCKETS - 1);; b = (b + 1) & (BUCKETS - 1)) {
            std::size_t slot = BUCKET_SLOT[b];
            if (slot == NONE || SameKey(NAMES[slot], key)) return slot;
        }
    }
};

// Members in declaration order, those of described bases first.
template <class T>
void WriteMembers(Writer& w, const T& record) {
    boost::mp11::mp_for_each<Members<T>>([&](auto d) { WriteField<T, decltype(d)>(w, record); });
}

// One pass over the object finds every member's value (the first of a repeated key); members are
// then read in declaration order, so the first failure named is the same whatever the key order.
template <class T>
bool ReadMembers(Reader& r, Value object, T& record) {
    using Table = MemberTable<T>;
    constexpr std::size_t COUNT = Table::COUNT;
    if constexpr (COUNT == 0) {
        return true;
    } else {
        constexpr std::uint32_t MISSING = std::numeric_limits<std::uint32_t>::max();
        std::array<std::uint32_t, COUNT> at;
        at.fill(MISSING);
        const std::size_t size = object.Size();
        for (std::size_t i = 0; i < size; ++i) {
            std::size_t slot = Table::Lookup(object[i].Key());
            if (slot != NONE && at[slot] == MISSING) at[slot] = static_cast<std::uint32_t>(i);
        }
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            auto read = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
                std::uint32_t i = at[Table::SLOTS[K]];
                std::optional<Value> found;
                if (i != MISSING) found = object[i];
                return ReadField<T, boost::mp11::mp_at_c<Members<T>, K>>(r, found, record);
            };
            return (read(std::integral_constant<std::size_t, I>{}) && ...);
        }
        (std::make_index_sequence<COUNT>{});
    }
}

template <class I>
bool ReadInteger(Reader& r, Value v, I& out) {
    if (!v.IsNumber()) return r.Expected("integer", v.GetKind());
    using Wide = std::conditional_t<std::is_signed_v<I>, std::int64_t, std::uint64_t>;
    Wide wide = 0;
    NumberStatus status = ParseInteger(v.Text(), wide);
    if (status == NumberStatus::Ok && !std::in_range<I>(wide)) status = NumberStatus::OutOfRange;
    if (status == NumberStatus::NotANumber) return r.Fail("expected integer, got " + std::string(v.Text()));
    if (status == NumberStatus::OutOfRange) return r.Fail("integer out of range: " + std::string(v.Text()));
    out = static_cast<I>(wide);
    return true;
}

template <class F>
bool ReadFloating(Reader& r, Value v, F& out) {
    if (!v.IsNumber() && !v.IsString()) return r.Expected("number", v.GetKind());
    // Strings are accepted only for the names of the non-finite values.
    if (v.IsString() && v.Text() != "NaN" && v.Text() != "Infinity" && v.Text() != "-Infinity")
        return r.Fail("expected number, got \"" + std::string(v.Text()) + "\"");
    NumberStatus status;
    if constexpr (std::is_same_v<F, float>) status = ParseFloat(v.Text(), out);
    else status = ParseDouble(v.Text(), out);
    if (status != NumberStatus::Ok) return r.Fail("number out of range: " + std::string(v.Text()));
    return true;
}

// Map keys: strings as they are, integers and enumerations as their decimal value.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else if constexpr (std::is_integral_v<K>) return std::to_string(key);
    else return std::string(key);
}

template <class K>
bool KeyFromText(std::string_view text, K& out) {
    if constexpr (std::is_enum_v<K> || std::is_integral_v<K>) {
        using U = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
        using Wide = std::conditional_t<std::is_signed_v<U>, std::int64_t, std::uint64_t>;
        Wide wide = 0;
        if (ParseInteger(text, wide) != NumberStatus::Ok || !std::in_range<U>(wide)) return false;
        out = static_cast<K>(static_cast<U>(wide));
    } else {
        out = K(text);
    }
    return true;
}

template <class K>
bool ParseKey(Reader& r, std::string_view text, K& out) {
    if (!KeyFromText(text, out)) return r.Fail("expected an integer key, got \"" + std::string(text) + "\"");
    return true;
}

template <class M>
void WriteMap(Writer& w, const M& map) {
    w.BeginObject();
    for (const auto& [key, value] : map) {
        w.Key(KeyText(key));
        WriteValue(w, value);
    }
    w.EndObject();
}

template <class M>
bool ReadMap(Reader& r, Value v, M& out) {
    if (!v.IsObject()) return r.Expected("object", v.GetKind());
    out.clear();
    for (std::size_t i = 0; i < v.Size(); ++i) {
        Value member = v[i];
        typename M::key_type key{};
        if (!ParseKey(r, member.Key(), key)) return false;
        auto [it, inserted] = out.try_emplace(std::move(key));
        if (!inserted) it->second = typename M::mapped_type{};  // a repeated key: the last one wins
        if (!ReadValue(r, member, it->second)) return r.AtKey(member.Key());
    }
    return true;
}

template <class T>
void WriteSequence(Writer& w, const T& items) {
    w.BeginArray();
    for (const auto& item : items) WriteValue(w, item);
    w.EndArray();
}

template <class P>
void WritePointer(Writer& w, const P& pointer) {
    using T = typename P::element_type;
    if (!pointer) return w.Null();
    const T& object = *pointer;
    if constexpr (std::is_polymorphic_v<T>) {
        const TypeBinder* binder = w.GetOptions().binder;
        // Named only where the runtime type differs from the declared one.
        if (typeid(object) != typeid(T) && binder) {
            if (auto writeMembers = binder->FindWriter(typeid(object))) {
                w.BeginObject();
                w.Key("$type");
                w.String(*binder->NameOf(typeid(object)));
                writeMembers(w, dynamic_cast<const void*>(&object));
                w.EndObject();
                return;
            }
        }
    }
    WriteValue(w, object);
}

template <class T>
bool ReadNew(Reader& r, Value v, T*& out) {
    if constexpr (std::is_polymorphic_v<T> && Record<T>) {
        if (std::optional<Value> type = v.IsObject() ? v.Find("$type") : std::nullopt) {
            if (!type->IsString()) return r.Fail("expected a type name") || r.AtKey("$type");
            const TypeBinder* binder = r.GetOptions().binder;
            std::string name(type->Text());
            TypeBinder::CreateFn create = binder ? binder->FindCreator(name, typeid(T)) : nullptr;
            if (!create) {
                bool known = binder && binder->Knows(name);
                return r.Fail("type \"" + name + (known ? "\" does not fit here" : "\" is not bindable")) ||
                       r.AtKey("$type");
            }
            void* created = nullptr;
            if (!create(r, v, created)) return false;
            out = static_cast<T*>(created);
            return true;
        }
    }
    if constexpr (std::is_abstract_v<T>) {
        return r.Fail("missing \"$type\"");
    } else {
        auto object = std::make_unique<T>();
        if (!ReadValue(r, v, *object)) return false;
        out = object.release();
        return true;
    }
}
}  // namespace detail

template <class T>
void WriteValue(Writer& w, const T& value) {
    Converter<T>::Write(w, value);
}

template <class T>
bool ReadValue(Reader& r, Value v, T& out) {
    if (v.IsNull()) {
        if constexpr (detail::IsNullable<T>::value) out = T{};
        return true;
    }
    return Converter<T>::Read(r, v, out);
}

// ---- Converters of the supported types

template <detail::Record T>
struct Converter<T> : detail::BuiltInConverter {
    static void Write(Writer& w, const T& value) {
        w.BeginObject();
        detail::WriteMembers(w, value);
        w.EndObject();
    }
    static bool Read(Reader& r, Value v, T& out) {
        if (!v.IsObject()) return r.Expected("object", v.GetKind());
        if (!detail::ReadMembers(r, v, out)) return false;
        if constexpr (requires { out.OnDeserialized(r.GetOptions()); }) out.OnDeserialized(r.GetOptions());
        return true;
    }
};

template <>
struct Converter<bool> : detail::BuiltInConverter {
    static void Write(Writer& w, bool value) { w.Bool(value); }
    static bool Read(Reader& r, Value v, bool& out) {
        if (!v.IsBool()) return r.Expected("boolean", v.GetKind());
        out = v.AsBool();
        return true;
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Converter<T> : detail::BuiltInConverter {
    static void Write(Writer& w, T value) {
        if constexpr (std::is_signed_v<T>) w.Int(value);
        else w.UInt(value);
    }
    static bool Read(Reader& r, Value v, T& out) { return detail::ReadInteger(r, v, out); }
};

// Enumerations are their underlying numbers, described or not; any value of the type is accepted.
template <class T>
requires std::is_enum_v<T>
struct Converter<T> : detail::BuiltInConverter {
    using U = std::underlying_type_t<T>;
    static void Write(Writer& w, T value) { Converter<U>::Write(w, static_cast<U>(value)); }
    static bool Read(Reader& r, Value v, T& out) {
        U value{};
        if (!Converter<U>::Read(r, v, value)) return false;
        out = static_cast<T>(value);
        return true;
    }
};

template <>
struct Converter<float> : detail::BuiltInConverter {
    static void Write(Writer& w, float value) { w.Float(value); }
    static bool Read(Reader& r, Value v, float& out) { return detail::ReadFloating(r, v, out); }
};

template <>
struct Converter<double> : detail::BuiltInConverter {
    static void Write(Writer& w, double value) { w.Double(value); }
    static bool Read(Reader& r, Value v, double& out) { return detail::ReadFloating(r, v, out); }
};

template <>
struct Converter<std::string> : detail::BuiltInConverter {
    static void Write(Writer& w, const std::string& value) { w.String(value); }
    static bool Read(Reader& r, Value v, std::string& out) {
        if (!v.IsString()) return r.Expected("string", v.GetKind());
        out.assign(v.Text());
        return true;
    }
};

template <class T, class A>
struct Converter<std::vector<T, A>> : detail::BuiltInConverter {
    static void Write(Writer& w, const std::vector<T, A>& value) { detail::WriteSequence(w, value); }
    static bool Read(Reader& r, Value v, std::vector<T, A>& out) {
        if (!v.IsArray()) return r.Expected("array", v.GetKind());
        out.clear();
        out.reserve(v.Size());
        for (std::size_t i = 0; i < v.Size(); ++i) {
            T item{};
            if (!ReadValue(r, v[i], item)) return r.AtIndex(i);
            out.push_back(std::move(item));
        }
        return true;
    }
};

template <class T, std::size_t N>
struct Converter<std::array<T, N>> : detail::BuiltInConverter {
    static void Write(Writer& w, const std::array<T, N>& value) { detail::WriteSequence(w, value); }
    // Fewer elements leave the rest as they are; more would be lost, so they fail the read.
    static bool Read(Reader& r, Value v, std::array<T, N>& out) {
        if (!v.IsArray()) return r.Expected("array", v.GetKind());
        if (v.Size() > N)
            return r.Fail("expected at most " + std::to_string(N) + " elements, got " + std::to_string(v.Size()));
        for (std::size_t i = 0; i < v.Size(); ++i)
            if (!ReadValue(r, v[i], out[i])) return r.AtIndex(i);
        return true;
    }
};

template <class K, class V, class C, class A>
struct Converter<std::map<K, V, C, A>> : detail::BuiltInConverter {
    static void Write(Writer& w, const std::map<K, V, C, A>& value) { detail::WriteMap(w, value); }
    static bool Read(Reader& r, Value v, std::map<K, V, C, A>& out) { return detail::ReadMap(r, v, out); }
};

template <class K, class V, class H, class E, class A>
struct Converter<std::unordered_map<K, V, H, E, A>> : detail::BuiltInConverter {
    static void Write(Writer& w, const std::unordered_map<K, V, H, E, A>& value) { detail::WriteMap(w, value); }
    static bool Read(Reader& r, Value v, std::unordered_map<K, V, H, E, A>& out) { return detail::ReadMap(r, v, out); }
};

template <class T>
struct Converter<std::optional<T>> : detail::BuiltInConverter {
    static void Write(Writer& w, const std::optional<T>& value) {
        if (value) WriteValue(w, *value);
        else w.Null();
    }
    static bool Read(Reader& r, Value v, std::optional<T>& out) {
        T value{};
        if (!ReadValue(r, v, value)) return false;
        out = std::move(value);
        return true;
    }
};

template <class T>
struct Converter<std::shared_ptr<T>> : detail::BuiltInConverter {
    static void Write(Writer& w, const std::shared_ptr<T>& value) { detail::WritePointer(w, value); }
    static bool Read(Reader& r, Value v, std::shared_ptr<T>& out) {
        if constexpr (!std::is_abstract_v<T>) {
            bool named = false;
            if constexpr (std::is_polymorphic_v<T> && detail::Record<T>) named = v.IsObject() && v.Find("$type");
            if (!named) {
                auto object = std::make_shared<T>();  // the value and its count in one allocation
                if (!ReadValue(r, v, *object)) return false;
                out = std::move(object);
                return true;
            }
        }
        T* created = nullptr;
        if (!detail::ReadNew(r, v, created)) return false;
        out.reset(created);
        return true;
    }
};

template <class T>
struct Converter<std::unique_ptr<T>> : detail::BuiltInConverter {
    static void Write(Writer& w, const std::unique_ptr<T>& value) { detail::WritePointer(w, value); }
    static bool Read(Reader& r, Value v, std::unique_ptr<T>& out) {
        T* created = nullptr;
        if (!detail::ReadNew(r, v, created)) return false;
        out.reset(created);
        return true;
    }
};

// Instants as ISO 8601 text with offset ("2024-05-01T12:30:00.25+00:00"); read with any offset or "Z".
template <>
struct Converter<std::chrono::system_clock::time_point> {
    static void Write(Writer& w, std::chrono::system_clock::time_point value);
    static bool Read(Reader& r, Value v, std::chrono::system_clock::time_point& out);
};

// ---- TypeBinder

template <class T>
void TypeBinder::Add(std::string name) {
    static_assert(detail::Record<T>, "a bindable type is a described record");
    Entry entry{std::move(name),
                std::type_index(typeid(T)),
                [](Writer& w, const void* object) { detail::WriteMembers(w, *static_cast<const T*>(object)); },
                {}};
    AddCreators<T, T>(entry);
    m_Entries.push_back(std::move(entry));
}

template <class T, class B>
void TypeBinder::AddCreators(Entry& entry) {
    entry.creators.emplace_back(std::type_index(typeid(B)), [](Reader& r, Value v, void*& out) {
        auto object = std::make_unique<T>();
        if (!ReadValue(r, v, *object)) return false;
        out = static_cast<B*>(object.release());
        return true;
    });
    boost::mp11::mp_for_each<boost::describe::describe_bases<B, boost::describe::mod_public>>(
        [&](auto base) { AddCreators<T, typename decltype(base)::type>(entry); });
}

// ---- Entry points

template <class T>
std::string ToJson(const T& value, const Options& options) {
    std::string out;
    Writer w(out, options);
    WriteValue(w, value);
    return out;
}

template <class T>
bool FromJsonInto(std::string_view text, T& out, std::string& error, const Options& options) {
    Document::Lease lease;
    Document& document = lease.Get();
    if (!document.Parse(text, options.maxDepth, error)) return false;
    Reader r(options);
    if (ReadValue(r, document.Root(), out)) return true;
    error = r.Error();
    return false;
}

template <class T>
Result<T> FromJsonByNodes(std::string_view text, const Options& options) {
    T value{};
    std::string error;
    if (!FromJsonInto(text, value, error, options)) return Result<T>::Failure(std::move(error));
    return Result<T>::Success(std::move(value));
}

template <class T>
Result<T> FromJson(std::string_view text, const Options& options) {
    {
        T value{};
        if (FromJsonDirect(text, value, options)) return Result<T>::Success(std::move(value));
    }
    return FromJsonByNodes<T>(text, options);
}

template <class T>
T FromJsonOrThrow(std::string_view text, const Options& options) {
    Result<T> result = FromJson<T>(text, options);
    if (!result) throw ParseError(result.Error());
    return std::move(result).Take();
}

}  // namespace engine::json

// A large record's member reader and writer compiled once, in one source, for every other: after
// its description a header declares ENGINE_JSON_EXTERN_MEMBERS(T) at global scope, and one source
// holds ENGINE_JSON_INSTANTIATE_READ(T) and ENGINE_JSON_INSTANTIATE_WRITE(T). The tape reader's
// members are not covered: a record it reads compiles them where it is read.
#define ENGINE_JSON_READ_MEMBERS(prefix, T) \
    prefix bool ::engine::json::detail::ReadMembers<T>(::engine::json::Reader&, ::engine::json::Value, T&)
#define ENGINE_JSON_WRITE_MEMBERS(prefix, T) \
    prefix void ::engine::json::detail::WriteMembers<T>(::engine::json::Writer&, const T&)
#define ENGINE_JSON_EXTERN_MEMBERS(T)            \
    ENGINE_JSON_READ_MEMBERS(extern template, T); \
    ENGINE_JSON_WRITE_MEMBERS(extern template, T)
#define ENGINE_JSON_INSTANTIATE_READ(T) ENGINE_JSON_READ_MEMBERS(template, T)
#define ENGINE_JSON_INSTANTIATE_WRITE(T) ENGINE_JSON_WRITE_MEMBERS(template, T)

#include "engine/json/TapeRead.hpp"
