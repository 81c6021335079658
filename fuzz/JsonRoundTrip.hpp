// The check of the record fuzz targets: arbitrary bytes must fail to read with a reason, or read to
// a value that writes and reads back to the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/Json.hpp"

namespace fuzzsupport {

template <class T>
int CheckJsonRoundTrip(const std::uint8_t* data, std::size_t size, const engine::json::Options& options) {
    using namespace engine::json;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<T> first = FromJson<T>(text, options);
    if (!first) {
        if (first.Error().empty()) std::abort();
        return 0;
    }
    const std::string written = ToJson(first.Get(), options);
    Result<T> second = FromJson<T>(written, options);
    if (!second || ToJson(second.Get(), options) != written) std::abort();
    return 0;
}

}  // namespace fuzzsupport
