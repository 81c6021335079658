// Arbitrary bytes through both JSON readers: the SIMD reader must accept exactly what the portable
// one accepts, with the same values, keys and number texts, and refuse the rest with its error.
// The same bytes as typed records: what the tape reader reads must be what the node reader reads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/json/Json.hpp"

namespace fuzzdoc {
enum class Tier : std::int8_t { Low = 1, High = 2 };

// A recursive record whose fields take the typed readers through narrow and wide integers, floats,
// an enum, an optional, a fixed array, and maps keyed by string, int and enum. Nesting comes from
// both cells and next.
struct Cell {
    int i = 0;
    std::uint8_t small = 0;
    std::uint64_t wide = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    Tier tier = Tier::Low;
    std::string s;
    std::optional<std::int64_t> o;
    std::array<std::uint16_t, 2> pair{};
    std::vector<Cell> cells;
    std::map<std::string, float> weights;
    std::unordered_map<int, double> byId;
    std::map<Tier, std::vector<std::uint32_t>> byTier;
    std::shared_ptr<Cell> next;
};
// Boost.Describe knows just the members listed here, so a field added to Cell must be added to
// this list too, or the comparison of written texts can miss it.
BOOST_DESCRIBE_STRUCT(Cell, (), (i, small, wide, f, d, b, tier, s, o, pair, cells, weights, byId, byTier, next))
ENGINE_JSON_FIELDS(Cell, engine::json::Key(&Cell::s, "$s"))

template <class T>
void CheckTypedReaders(std::string_view text) {
    using namespace engine::json;
    // The same depth limit as the untyped parse of this input, so both halves of the run work
    // under one bound.
    const Options options{.maxDepth = 16};
    T direct{};
    const bool read = FromJsonDirect(text, direct, options);
    Result<T> nodes = FromJsonByNodes<T>(text, options);
    // A false from the direct reader demands nothing here. Once it accepts, the node reader must
    // accept too, and the values are compared by their written text because Cell has no equality
    // operator.
    if (read && (!nodes || ToJson(direct) != ToJson(nodes.Get()))) std::abort();
    Result<T> both = FromJson<T>(text, options);
    // The combined entry point must match the node reader in outcome and error, whatever the
    // direct reader returned.
    if (both.Ok() != nodes.Ok() || both.Error() != nodes.Error()) std::abort();
}
}  // namespace fuzzdoc

namespace {
// Writes a tree as one string, so that two documents compare with a single string comparison. Each
// text carries its length first: the string a:b becomes its kind digit and then 3:a:b, so a colon
// or bracket inside a text cannot pass for structure.
void Flatten(engine::json::Value v, std::string& out) {
    using engine::json::Kind;
    out += static_cast<char>('0' + static_cast<int>(v.GetKind()));
    if (v.IsBool()) out += v.AsBool() ? 'T' : 'F';
    // Numbers go in as their source text, so 1.0 and 1.00 count as different.
    if (v.IsNumber() || v.IsString()) out += std::to_string(v.Text().size()) + ':' + std::string(v.Text());
    if (v.IsArray() || v.IsObject()) {
        out += std::to_string(v.Size()) + '(';
        for (std::size_t i = 0; i < v.Size(); ++i) {
            if (v.IsObject()) out += std::to_string(v[i].Key().size()) + ':' + std::string(v[i].Key());
            Flatten(v[i], out);
        }
        out += ')';
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::json::Document fast, portable;
    std::string fastError, portableError;
    bool fastOk = fast.Parse(text, 16, fastError);
    bool portableOk = portable.ParsePortable(text, 16, portableError);
    // The error strings are compared after success as well, so neither parser may leave a text
    // there that the other does not.
    if (fastOk != portableOk || fastError != portableError) std::abort();
    if (!fastOk) return 0;
    std::string a, b;
    Flatten(fast.Root(), a);
    Flatten(portable.Root(), b);
    if (a != b) std::abort();
    fuzzdoc::CheckTypedReaders<fuzzdoc::Cell>(text);
    fuzzdoc::CheckTypedReaders<std::vector<float>>(text);
    fuzzdoc::CheckTypedReaders<std::vector<double>>(text);
    fuzzdoc::CheckTypedReaders<std::vector<std::int64_t>>(text);
    fuzzdoc::CheckTypedReaders<std::vector<std::uint64_t>>(text);
    return 0;
}
