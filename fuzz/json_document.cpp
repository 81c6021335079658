// Arbitrary bytes through both JSON readers: the SIMD reader must accept exactly what the portable
// one accepts, with the same values, keys and number texts, and refuse the rest with its error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/Value.hpp"

namespace {
void Flatten(engine::json::Value v, std::string& out) {
    using engine::json::Kind;
    out += static_cast<char>('0' + static_cast<int>(v.GetKind()));
    if (v.IsBool()) out += v.AsBool() ? 'T' : 'F';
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
    if (fastOk != portableOk || fastError != portableError) std::abort();
    if (!fastOk) return 0;
    std::string a, b;
    Flatten(fast.Root(), a);
    Flatten(portable.Root(), b);
    if (a != b) std::abort();
    return 0;
}
