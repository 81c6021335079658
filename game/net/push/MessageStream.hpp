// One byte stream that reads and writes the protobuf binary encoding.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Utf.hpp"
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
    void SetReadPos(std::int32_t pos) {
        assert(pos >= 0 && pos <= mSize);
        mReadPos = pos;
    }
    std::int32_t WritePos() const { return mWritePos; }
    void SetWritePos(std::int32_t pos) {
        assert(pos >= 0 && pos <= mSize);
        mWritePos = pos;
    }
    std::int32_t Size() const { return mSize; }
    std::span<const std::uint8_t> Buffer() const { return {mBuffer, static_cast<std::size_t>(mSize)}; }
    // Lays the stream over another caller's bytes: both positions 0.
    void Wrap(std::span<const std::uint8_t> data);

    // IReadStream; a one-byte tag, the usual case, is read inline.
    void SkipLastField(std::uint32_t tag) override;
    std::uint32_t ReadTag() override {
        if (mReadPos >= mWritePos) return 0;
        if (mBuffer[mReadPos] - 1u < 0x7Fu) return mBuffer[mReadPos++];
        return ReadLongTag();
    }
    std::int32_t ReadInt32() override { return static_cast<std::int32_t>(ReadRawVarint32()); }
    std::int64_t ReadInt64() override { return static_cast<std::int64_t>(ReadRawVarint64()); }
    std::uint64_t ReadUInt64() override { return ReadRawVarint64(); }
    std::string ReadString() override;
    std::int32_t ReadEnum() override { return static_cast<std::int32_t>(ReadRawVarint32()); }
    void ReadMessage(IMessage& builder) override;
    void ReadMessage(const Action& fun) override;
    MessageStream* AsMessageStream() override { return this; }
    // A string field into `out`, reusing its room: the same text as ReadString gives. A short
    // string of valid text, the usual case, is read inline.
    void ReadString(std::string& out) {
        if (mReadPos < mWritePos) {
            const std::uint32_t length = mBuffer[mReadPos];
            if (length < 0x80 && static_cast<std::int32_t>(length) < mWritePos - mReadPos) {
                const std::string_view text(reinterpret_cast<const char*>(mBuffer + mReadPos + 1), length);
                if (engine::text::IsValidUtf8(text)) {
                    out.assign(text);
                    mReadPos += 1 + static_cast<std::int32_t>(length);
                    return;
                }
            }
        }
        ReadOtherString(out);
    }
    // A length-delimited field read by `read` with the readable end at the field's end (restored
    // even when `read` fails); the read position then moves on to the field's end.
    template <class F>
    void ReadWithin(F&& read) {
        const std::int32_t length = ReadCheckedLength();
        const std::int32_t end = mReadPos + length;
        {
            const NestedEnd scope(*this, end);
            read();
        }
        mReadPos = end;
    }

    std::uint32_t ReadFixed32();
    std::uint64_t ReadFixed64();
    std::int32_t ReadLength();
    std::uint8_t ReadRawByte();
    std::uint32_t ReadRawVarint32();
    // At most ten bytes, the longest varint, read inline without a check per byte.
    std::uint64_t ReadRawVarint64() {
        const int available = ReadSize() < 0 ? 0 : ReadSize() < 10 ? ReadSize() : 10;
        const std::uint8_t* p = mBuffer + mReadPos;
        std::uint64_t result = 0;
        for (int i = 0; i < available; ++i) {
            result |= static_cast<std::uint64_t>(p[i] & 0x7F) << (7 * i);
            if (p[i] < 0x80) {
                mReadPos += i + 1;
                return result;
            }
        }
        FailVarint64(available);
    }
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
    class NestedEnd {
    public:
        NestedEnd(MessageStream& stream, std::int32_t end) : m_Stream(stream), m_Saved(stream.mWritePos) {
            stream.SetWritePos(end);
        }
        ~NestedEnd() { m_Stream.SetWritePos(m_Saved); }
        NestedEnd(const NestedEnd&) = delete;
        NestedEnd& operator=(const NestedEnd&) = delete;

    private:
        MessageStream& m_Stream;
        std::int32_t m_Saved;
    };

    void Grow(std::int32_t length);
    std::uint32_t SlowReadRawVarint32();
    std::uint32_t ReadLongTag();
    // A varint of `available` bytes without its last: too long, or running past the readable end.
    [[noreturn]] void FailVarint64(int available);
    // Strings with a longer length, ill-formed text or a length past the end.
    void ReadOtherString(std::string& out);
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
