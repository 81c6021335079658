// The message interface of the protobuf runtime and the reader and writer it works with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class IReadStream;
class IWriteStream;
class MessageStream;

// Reads one element of a packed repeated field.
using Action = std::function<void()>;

class IMessage {
public:
    virtual ~IMessage() = default;

    // Reads fields until the end of the current range; unknown fields are skipped.
    virtual void MergeFrom(IReadStream& input) = 0;
    virtual void WriteTo(IWriteStream& output) const = 0;
    // The byte count that WriteTo produces.
    virtual std::int32_t CalculateSize() const = 0;
};

class IReadStream {
public:
    virtual ~IReadStream() = default;

    virtual void SkipLastField(std::uint32_t tag) = 0;
    // 0 at the end of the readable data.
    virtual std::uint32_t ReadTag() = 0;
    virtual std::int32_t ReadInt32() = 0;
    virtual std::int64_t ReadInt64() = 0;
    virtual std::uint64_t ReadUInt64() = 0;
    virtual std::string ReadString() = 0;
    virtual std::int32_t ReadEnum() = 0;
    virtual void ReadMessage(IMessage& builder) = 0;
    // A packed repeated field: calls fun once per element until the field's end.
    virtual void ReadMessage(const Action& fun) = 0;
    // The concrete byte stream behind this reader, if it is one: messages then read through it
    // with direct calls instead of one virtual call per field.
    virtual MessageStream* AsMessageStream() { return nullptr; }
};

class IWriteStream {
public:
    virtual ~IWriteStream() = default;

    virtual void WriteRawTag(std::uint8_t b1) = 0;
    virtual void WriteInt32(std::int32_t value) = 0;
    virtual void WriteInt64(std::int64_t value) = 0;
    virtual void WriteUInt64(std::uint64_t value) = 0;
    virtual void WriteString(const std::string& value) = 0;
    virtual void WriteMessage(const IMessage& value) = 0;
    virtual void WriteEnum(std::int32_t value) = 0;
    // The concrete byte stream behind this writer, if it is one: messages then write through it
    // with direct calls instead of one virtual call per field.
    virtual MessageStream* AsMessageStream() { return nullptr; }
};

}  // namespace game
