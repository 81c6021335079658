// Errors of the protobuf wire runtime: malformed input, and operations the stream cannot do.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

// Input that is not a well-formed protobuf encoding; ends the decoding of the current message.
class InvalidProtocolBufferException : public std::runtime_error {
public:
    explicit InvalidProtocolBufferException(const std::string& message) : std::runtime_error(message) {}

    static InvalidProtocolBufferException NegativeSize();
    static InvalidProtocolBufferException MalformedVarint();
    static InvalidProtocolBufferException InvalidTag();
};

// A stream operation that cannot apply in the stream's state (skipping a group, or past the end).
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace game
