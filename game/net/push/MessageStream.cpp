/*
 * Decodes and encodes protobuf values over one buffer, either borrowed from a caller or owned by
 * the stream. Reads advance mReadPos and are bounded by mWritePos, which is lowered for the span
 * of a nested field and then put back. Writes first make sure that the buffer is owned and large
 * enough, growing it if not, and then advance mWritePos. Malformed input ends in an exception, and
 * the read position may by then have moved past the bytes already taken.
 */
#include "game/net/push/MessageStream.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/text/Utf.hpp"
#include "game/net/push/ComputeSize.hpp"
#include "game/net/push/InvalidProtocolBufferException.hpp"
#include "game/net/push/WireFormat.hpp"

namespace game {

// Also raised when a read reaches past the readable end or a varint is cut off there, not just for
// negative lengths.
InvalidProtocolBufferException InvalidProtocolBufferException::NegativeSize() {
    return InvalidProtocolBufferException(
        "CodedInputStream encountered an embedded string or message which claimed to have negative size.");
}
InvalidProtocolBufferException InvalidProtocolBufferException::MalformedVarint() {
    return InvalidProtocolBufferException("CodedInputStream encountered a malformed varint.");
}
InvalidProtocolBufferException InvalidProtocolBufferException::InvalidTag() {
    return InvalidProtocolBufferException("Protocol message contained an invalid tag (zero).");
}

// The length prefix is counted, the field tag is not: a 200-byte body gives 202.
std::int32_t ComputeSize::ComputeMessageSize(const IMessage& m) {
    std::int32_t size = m.CalculateSize();
    return size + ComputeLengthSize(size);
}


MessageStream::MessageStream(std::span<const std::uint8_t> data) { Wrap(data); }

// A negative capacity counts as 0. m_Owned is declared first in the class, so it is built before
// the pointer and size taken from it.
MessageStream::MessageStream(std::int32_t capacity)
    : m_Owned(static_cast<std::size_t>(std::max(capacity, 0))),
      mBuffer(m_Owned.data()),
      mSize(static_cast<std::int32_t>(m_Owned.size())) {}

void MessageStream::Wrap(std::span<const std::uint8_t> data) {
    assert(data.size() <= INT32_MAX);
    // An empty m_Owned together with a non-zero mSize is what marks the buffer as borrowed. The
    // new bytes must not lie in the old owned buffer, which is given up here.
    m_Owned.clear();
    m_Owned.shrink_to_fit();
    mBuffer = data.data();
    mSize = static_cast<std::int32_t>(data.size());
    mReadPos = 0;
    mWritePos = 0;
}

// ---- reading ----

void MessageStream::CheckReadSize(std::int64_t size) const {
    // Compares against the bytes left instead of adding to the position, so a huge size cannot
    // overflow. With ReadPos 10 and WritePos 14, a size of 4 passes and 5 throws.
    if (size < 0 || size > static_cast<std::int64_t>(mWritePos) - mReadPos)
        throw InvalidProtocolBufferException::NegativeSize();
}

std::uint8_t MessageStream::ReadRawByte() {
    CheckReadSize(1);
    return mBuffer[mReadPos++];
}

// Tags of two bytes or more, the end of the data, and the invalid tag zero.
std::uint32_t MessageStream::ReadLongTag() {
    std::uint32_t tag;
    if (ReadSize() < 2) {
        if (ReadSize() <= 0) return 0;
        tag = ReadRawVarint32();
    } else {
        std::int32_t start = mReadPos;
        std::uint32_t first = mBuffer[mReadPos++];
        if (first < 0x80) {
            tag = first;
        } else {
            std::uint32_t second = mBuffer[mReadPos++];
            if (second < 0x80) {
                // Bytes 0x82 0x01 give 2 | 128 = 130, which is field 16 with wire type 2.
                tag = (first & 0x7F) | (second << 7);
            } else {
                // The varint reader has to start again from the tag's first byte.
                mReadPos = start;
                tag = ReadRawVarint32();
            }
        }
    }
    // Zero is the return value for the end of the data, so a zero tag in the input, even one
    // spelled 0x80 0x00, must throw and not look like a normal end.
    if (tag == 0) throw InvalidProtocolBufferException::InvalidTag();
    return tag;
}

std::uint32_t MessageStream::ReadRawVarint32() {
    if (ReadSize() < 5) return SlowReadRawVarint32();
    // Five readable bytes: decode without per-byte checks.
    const std::uint8_t* p = mBuffer + mReadPos;
    // The lowest seven bits come first: bytes 0xAC 0x02 give 44 | (2 << 7) = 300.
    std::uint32_t result = p[0] & 0x7Fu;
    int n = 1;
    if (p[0] >= 0x80) {
        result |= (p[1] & 0x7Fu) << 7;
        n = 2;
        if (p[1] >= 0x80) {
            result |= (p[2] & 0x7Fu) << 14;
            n = 3;
            if (p[2] >= 0x80) {
                result |= (p[3] & 0x7Fu) << 21;
                n = 4;
                if (p[3] >= 0x80) {
                    // No mask is needed: the shift pushes all but the low four bits out of the
                    // 32-bit result.
                    result |= static_cast<std::uint32_t>(p[4]) << 28;
                    n = 5;
                    if (p[4] >= 0x80) {
                        // ReadRawByte continues from mReadPos, so the five decoded bytes are
                        // stepped over first. A -1 takes ten bytes, and the last of them, 0x01,
                        // ends the loop.
                        mReadPos += n;
                        // The upper half of a sign-extended value: read and drop.
                        for (int i = 0; i < 5; ++i)
                            if (ReadRawByte() < 0x80) return result;
                        throw InvalidProtocolBufferException::MalformedVarint();
                    }
                }
            }
        }
    }
    mReadPos += n;
    return result;
}

// Gives the same values as the fast path but checks each byte, for use when fewer than five bytes
// are readable.
std::uint32_t MessageStream::SlowReadRawVarint32() {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 7) {
        std::uint8_t b = ReadRawByte();
        result |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if (b < 0x80) return result;
    }
    for (int i = 0; i < 5; ++i)
        if (ReadRawByte() < 0x80) return result;
    throw InvalidProtocolBufferException::MalformedVarint();
}

void MessageStream::FailVarint64(int available) {
    mReadPos += available;
    // Ten bytes without an end are too long for any varint; fewer mean the data ran out first.
    if (available == 10) throw InvalidProtocolBufferException::MalformedVarint();
    throw InvalidProtocolBufferException::NegativeSize();  // the varint runs past the readable end
}

// Not checked here: a value above INT32_MAX turns negative, and CheckReadSize then rejects it in
// ReadCheckedLength and Skip.
std::int32_t MessageStream::ReadLength() { return static_cast<std::int32_t>(ReadRawVarint32()); }

std::uint32_t MessageStream::ReadRawLittleEndian32() {
    CheckReadSize(4);
    std::uint32_t v = 0;
    // Assembled byte by byte, lowest first, so the result does not depend on the host's byte order
    // or on alignment.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(mBuffer[mReadPos + i]) << (8 * i);
    mReadPos += 4;
    return v;
}

std::uint64_t MessageStream::ReadRawLittleEndian64() {
    CheckReadSize(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(mBuffer[mReadPos + i]) << (8 * i);
    mReadPos += 8;
    return v;
}

std::uint32_t MessageStream::ReadFixed32() { return ReadRawLittleEndian32(); }
std::uint64_t MessageStream::ReadFixed64() { return ReadRawLittleEndian64(); }

std::uint16_t MessageStream::ReadUInt16() {
    CheckReadSize(2);
    auto v = static_cast<std::uint16_t>(mBuffer[mReadPos] | (mBuffer[mReadPos + 1] << 8));
    mReadPos += 2;
    return v;
}

std::int16_t MessageStream::ReadInt16() { return static_cast<std::int16_t>(ReadUInt16()); }

std::int32_t MessageStream::ReadCheckedLength() {
    std::int32_t length = ReadLength();
    // Once this passes, the read position plus the length stays within the readable end, which
    // ReadWithin and ReadOtherString rely on.
    CheckReadSize(length);
    return length;
}

std::string MessageStream::ReadString() {
    std::string s;
    ReadOtherString(s);
    return s;
}

void MessageStream::ReadOtherString(std::string& out) {
    const std::int32_t length = ReadCheckedLength();
    const std::string_view text(reinterpret_cast<const char*>(mBuffer + mReadPos), static_cast<std::size_t>(length));
    // Strings reach texts on screen: an ill-formed sequence is replaced, never passed on. Valid
    // text, checked whole, is copied as it stands.
    if (engine::text::IsValidUtf8(text)) out.assign(text);
    else out = engine::text::SanitizeUtf8(text);
    // Moves by the encoded length, since replacing ill-formed sequences can change the length of
    // the text in out.
    mReadPos += length;
}

// ReadTag returns 0 at the lowered end, which is how the builder sees its message finish while the
// outer message still has bytes left.
void MessageStream::ReadMessage(IMessage& builder) {
    // The nested message ends at its own length even when the builder stopped early.
    ReadWithin([&] { builder.MergeFrom(*this); });
}

void MessageStream::ReadMessage(const Action& fun) {
    // An element that crosses the end fails its bounds check against the nested end.
    ReadWithin([&] {
        while (ReadSize() > 0) fun();
    });
}

void MessageStream::Skip(std::int64_t count) {
    CheckReadSize(count);
    mReadPos += static_cast<std::int32_t>(count);
}

void MessageStream::SkipLastField(std::uint32_t tag) {
    if (tag == 0) throw InvalidOperationException("SkipLastField cannot be called at the end of a stream");
    switch (WireFormat::GetTagWireType(tag)) {
        case WireFormat::WireType::Varint:
            // The value is dropped, so the 32-bit reader also serves 64-bit fields: it consumes up
            // to ten bytes.
            ReadRawVarint32();
            break;
        case WireFormat::WireType::Fixed64:
            Skip(8);
            break;
        case WireFormat::WireType::LengthDelimited:
            Skip(ReadLength());
            break;
        case WireFormat::WireType::StartGroup:
        case WireFormat::WireType::EndGroup:
            // This type derives from logic_error, so a handler for InvalidProtocolBufferException
            // does not catch it.
            throw InvalidOperationException("SkipLastField cannot be called by StartGroup or EndGroup!");
        case WireFormat::WireType::Fixed32:
            Skip(4);
            break;
        default:
            break;  // wire types 6 and 7 carry nothing to skip
    }
}

// ---- writing ----

void MessageStream::Grow(std::int32_t length) {
    bool borrowed = m_Owned.empty() && mSize > 0;
    if (mSize - mWritePos >= length && !borrowed) return;
    // A borrowed buffer with enough room is copied at its present size. Otherwise the size
    // doubles, or grows by length if that is more: from 100 bytes, a request for 50 gives 200 and
    // one for 500 gives 600.
    std::int64_t wanted = mSize - mWritePos >= length
                              ? mSize
                              : std::max<std::int64_t>(2LL * mSize, static_cast<std::int64_t>(mSize) + length);
    if (wanted > INT32_MAX) throw std::length_error("MessageStream larger than 2 GiB");
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(wanted));
    // Copies the whole capacity, not just the bytes up to mWritePos, because SetWritePos can move
    // the end anywhere within it.
    if (mSize > 0) std::memcpy(grown.data(), mBuffer, static_cast<std::size_t>(mSize));
    // The swap comes after everything that can throw, so a failed growth leaves the stream as it
    // was. mBuffer must then be pointed at the new storage, because the old one is freed on
    // return.
    m_Owned.swap(grown);
    mBuffer = m_Owned.data();
    mSize = static_cast<std::int32_t>(wanted);
}

void MessageStream::Write(std::uint16_t value) {
    ensureCapacity(2);
    // Goes through m_Owned, which ensureCapacity has made the stream's own buffer; 0x1234 is
    // stored as 0x34 0x12.
    m_Owned[mWritePos++] = static_cast<std::uint8_t>(value & 0xFF);
    m_Owned[mWritePos++] = static_cast<std::uint8_t>(value >> 8);
}

void MessageStream::WriteMessage(const IMessage& value) {
    // The length goes out before the body, so CalculateSize must match exactly what WriteTo
    // produces; otherwise a reader would place the message's end wrongly. The field tag is left to
    // the caller.
    WriteLength(value.CalculateSize());
    value.WriteTo(*this);
}

}  // namespace game
