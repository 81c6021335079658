// The error raised by every formatter of engine/text for a format it cannot apply.
#pragma once

#include <stdexcept>
#include <string>

namespace engine::text {

// A composite format with a missing index or an unclosed brace, an unknown numeric, time-span or
// date format, or a format that does not apply to its argument. Formatting never half-succeeds:
// either the whole text comes back or this is thrown.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine::text
