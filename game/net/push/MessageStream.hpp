// One byte stream that reads and writes the protobuf binary encoding.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "game/net/push/ComputeSize.hpp"
#include "game/net/push/IMessage.hpp"

namespace game {

// The readable bytes run from ReadPos up to WritePos; while a nested message is read, WritePos
// holds that message's end. Every read is checked against that end, never against the capacity.
class MessageStream final : public IReadStream, public IWriteStream {
public:
    // Borrows `data` for reading without copying; the owner sets WritePos to the valid length.
    // A write to a borrowed stream first copies the bytes into a buffer of its own.
    explicit MessageStream(std::span<const std::uint8_t> data);
    // An owned, zeroed buffer of `capacity` bytes.
    explicit MessageStream(std::int32_t capacity);
    MessageStream(const MessageStream&) = delete;
    MessageStream& operator=(const MessageStream&) = delete;

    std::int32_t ReadSize() const { return mWritePos - mReadPos; }
    std::int32_t WriteRemain() const { return mSize - mWritePos; }
    std::int32_t ReadPos() const { return mReadPos; }
    void SetReadPos(std::int32_t pos);
    std::int32_t WritePos() const { return mWritePos; }
    void SetWritePos(std::int32_t pos);
    std::int32_t Size() const { return mSize; }
    std::span<const std::uint8_t> Buffer() const { return {mBuffer, static_cast<std::size_t>(mSize)}; }
    // Lays the stream over another caller's bytes: both positions 0.
    void Wrap(std::span<const std::uint8_t> data);

    // IReadStream
    void SkipLastField(std::uint32_t tag) override;
    std::uint32_t ReadTag() override;
    std::int32_t ReadInt32() override;
    std::int64_t ReadInt64() override;
    std::uint64_t ReadUInt64() override;
    std::string ReadString() override;
    std::int32_t ReadEnum() override;
    void ReadMessage(IMessage& builder) override;
    void ReadMessage(const Action& fun) override;

    std::uint32_t ReadFixed32();
    std::uint64_t ReadFixed64();
    std::int32_t ReadLength();
    std::uint8_t ReadRawByte();
    std::uint32_t ReadRawVarint32();
    std::uint64_t ReadRawVarint64();
    std::uint32_t ReadRawLittleEndian32();
    std::uint64_t ReadRawLittleEndian64();
    std::int16_t ReadInt16();
    std::uint16_t ReadUInt16();
    // Fails with NegativeSize when `size` is negative or reaches past the readable end.
    void CheckReadSize(std::int64_t size) const;

    // IWriteStream; the writes are inline so that messages writing through a MessageStream& pay
    // one capacity check and a few stores per field.
    void WriteRawTag(std::uint8_t b1) override {
        ensureCapacity(1);
        m_Owned[static_cast<std::size_t>(mWritePos++)] = b1;
    }
    void WriteInt32(std::int32_t value) override {
        if (value < 0) WriteRawVarint64(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
        else WriteRawVarint32(static_cast<std::uint32_t>(value));
    }
    void WriteInt64(std::int64_t value) override { WriteRawVarint64(static_cast<std::uint64_t>(value)); }
    void WriteUInt64(std::uint64_t value) override { WriteRawVarint64(value); }
    void WriteString(const std::string& value) override {
        // The text is held as UTF-8 already, so its bytes go out as they stand.
        WriteLength(static_cast<std::int32_t>(value.size()));
        Write(std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
    }
    void WriteMessage(const IMessage& value) override;
    void WriteEnum(std::int32_t value) override { WriteInt32(value); }
    MessageStream* AsMessageStream() override { return this; }

    void WriteRawVarint32(std::uint32_t value) { WriteRawVarint64(value); }
    void WriteRawVarint64(std::uint64_t value) {
        // The exact size only near the end, so a stream is never grown for bytes it does not need.
        if (mSize - mWritePos < 10 || m_Owned.empty()) ensureCapacity(ComputeSize::ComputeRawVarint64Size(value));
        std::uint8_t* out = m_Owned.data() + mWritePos;
        std::uint8_t* const start = out;
        while (value >= 0x80) {
            *out++ = static_cast<std::uint8_t>(value | 0x80);
            value >>= 7;
        }
        *out++ = static_cast<std::uint8_t>(value);
        mWritePos += static_cast<std::int32_t>(out - start);
    }
    void WriteLength(std::int32_t length) { WriteRawVarint32(static_cast<std::uint32_t>(length)); }
    void Write(std::span<const std::uint8_t> buffer) {
        const auto n = static_cast<std::int32_t>(buffer.size());
        ensureCapacity(n);
        if (n > 0) std::memcpy(m_Owned.data() + mWritePos, buffer.data(), buffer.size());
        mWritePos += n;
    }
    // Two bytes, low byte first.
    void Write(std::uint16_t value);
    // Direct writes of a known byte count: room for `length` bytes at the write position, then the
    // count actually written (at most `length`) moves the write position on.
    std::uint8_t* ReserveWrite(std::int32_t length) {
        ensureCapacity(length);
        return m_Owned.data() + mWritePos;
    }
    void CommitWrite(std::int32_t written) { mWritePos += written; }
    // Room for `length` more bytes in a buffer of the stream's own (a borrowed one is copied first).
    void ensureCapacity(std::int32_t length) {
        if (mSize - mWritePos >= length && !m_Owned.empty()) return;
        Grow(length);
    }

private:
    void Grow(std::int32_t length);
    std::uint32_t SlowReadRawVarint32();
    // Reads a length and checks it against the readable end.
    std::int32_t ReadCheckedLength();
    void Skip(std::int64_t count);

    std::vector<std::uint8_t> m_Owned;  // empty while the buffer is borrowed
    const std::uint8_t* mBuffer = nullptr;
    std::int32_t mSize = 0;  // capacity
    std::int32_t mReadPos = 0;
    std::int32_t mWritePos = 0;  // also the end of the readable data
};

}  // namespace game
