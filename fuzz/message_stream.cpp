// MessageStream reads of every field type over outside bytes. The first byte gives the number of
// operation bytes that follow; the rest is the data read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/net/push/ComputeSize.hpp"
#include "game/net/push/InvalidProtocolBufferException.hpp"
#include "game/net/push/MessageStream.hpp"

using namespace game;

namespace {
// A trap rather than an assert, so the checks stay active when NDEBUG is defined.
void Require(bool ok) {
    if (!ok) __builtin_trap();
}

// Writes a value, reads it back from a fresh stream and checks value, size and the stream's end.
template <class T, class W, class R>
void RoundTrip(const T& value, std::int32_t expectedSize, W write, R read) {
    // The stream is made with 1 although values can need more: the unsigned 16-bit case writes two
    // bytes.
    MessageStream w(1);
    write(w, value);
    // Ties the size calculation to the writer: a computed size that differs by one byte from what
    // was written stops here.
    Require(w.WritePos() == expectedSize);
    MessageStream r(w.Buffer());
    // The write position marks where readable data ends, so the reader must be told how much of
    // the buffer was written before it reads.
    r.SetWritePos(w.WritePos());
    Require(read(r) == value);
    Require(r.ReadSize() == 0);
}

// Reads tags and skips every field: the generic shape of a message's MergeFrom.
struct SkipAll final : IMessage {
    // Ends at tag 0 or by an exception from the stream.
    void MergeFrom(IReadStream& input) override {
        for (std::uint32_t tag = input.ReadTag(); tag != 0; tag = input.ReadTag()) input.SkipLastField(tag);
    }
    void WriteTo(IWriteStream&) const override {}
    std::int32_t CalculateSize() const override { return 0; }
};

// Runs one operation on the shared stream, picked by remainder: byte 20 gives 20 % 17 = 3, an
// unsigned 64-bit read. Values that are read back do so on streams of their own, so s moves only
// by the first read. lastTag carries over between calls.
void RunOp(MessageStream& s, std::uint8_t op, std::uint32_t& lastTag) {
    switch (op % 17) {
        case 0:
            lastTag = s.ReadTag();
            break;
        case 1: {
            std::int32_t v = s.ReadInt32();
            RoundTrip(
                v, ComputeSize::ComputeInt32Size(v), [](auto& w, auto x) { w.WriteInt32(x); },
                [](auto& r) { return r.ReadInt32(); });
            break;
        }
        case 2: {
            std::int64_t v = s.ReadInt64();
            RoundTrip(
                v, ComputeSize::ComputeInt64Size(v), [](auto& w, auto x) { w.WriteInt64(x); },
                [](auto& r) { return r.ReadInt64(); });
            break;
        }
        case 3: {
            std::uint64_t v = s.ReadUInt64();
            RoundTrip(
                v, ComputeSize::ComputeUInt64Size(v), [](auto& w, auto x) { w.WriteUInt64(x); },
                [](auto& r) { return r.ReadUInt64(); });
            break;
        }
        case 4: {
            std::string v = s.ReadString();
            RoundTrip(
                v, ComputeSize::ComputeStringSize(v), [](auto& w, const auto& x) { w.WriteString(x); },
                [](auto& r) { return r.ReadString(); });
            break;
        }
        case 5:
            s.ReadEnum();
            break;
        case 6:
            s.ReadFixed32();
            break;
        case 7:
            s.ReadFixed64();
            break;
        case 8:
            s.ReadRawVarint32();
            break;
        case 9:
            s.ReadRawVarint64();
            break;
        case 10:
            s.ReadInt16();
            break;
        case 11: {
            std::uint16_t v = s.ReadUInt16();
            RoundTrip(
                v, 2, [](auto& w, auto x) { w.Write(x); }, [](auto& r) { return r.ReadUInt16(); });
            break;
        }
        case 12:
            // Uses the tag from the latest case 0, which may be several operations old, or 0 if no
            // tag has been read yet.
            s.SkipLastField(lastTag);
            break;
        case 13:
            // The body reads one varint from the same stream whatever length the message declares,
            // so the two may disagree.
            s.ReadMessage([&] { s.ReadUInt64(); });
            break;
        case 14: {
            SkipAll nested;
            s.ReadMessage(nested);
            break;
        }
        case 15:
            s.ReadRawByte();
            break;
        // Reached by remainder 16 alone.
        default:
            s.ReadLength();
            break;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Capped by the bytes present: with size 5 and a first byte of 200, four operations run over
    // empty data; with a first byte of 2, two operations run over two bytes.
    std::size_t opCount = std::min<std::size_t>(data[0], size - 1);
    std::span<const std::uint8_t> ops(data + 1, opCount);
    // Spare room behind the readable data: reads must stop at the data's end, not the buffer's.
    std::vector<std::uint8_t> buffer(data + 1 + opCount, data + size);
    auto readable = static_cast<std::int32_t>(buffer.size());
    // The readable size is taken before this growth: 3 data bytes give a buffer of 19 with the
    // write position at 3. 0xFF has the varint continuation bit set, so a varint read that strayed
    // into the padding would keep going and push the read position past the limit checked below.
    buffer.resize(buffer.size() + 16, 0xFF);
    MessageStream s(buffer);
    s.SetWritePos(readable);

    std::uint32_t lastTag = 0;
    for (std::uint8_t op : ops) {
        std::int32_t before = s.ReadPos();
        try {
            // The two exception types caught here are the accepted ways to refuse data, and either
            // ends the run. Another type would escape and count as a failure.
            RunOp(s, op, lastTag);
        } catch (const InvalidProtocolBufferException&) {
            return 0;
        } catch (const InvalidOperationException&) {
            return 0;
        }
        // Checked after each operation that returns normally: the read position may stay or
        // advance, but not move back or pass the data, and reading must leave the write position
        // alone.
        Require(s.ReadPos() >= before);
        Require(s.ReadPos() <= readable);
        Require(s.WritePos() == readable);
    }
    return 0;
}
