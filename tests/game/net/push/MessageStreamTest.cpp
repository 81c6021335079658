#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/net/push/ComputeSize.hpp"
#include "game/net/push/InvalidProtocolBufferException.hpp"
#include "game/net/push/MessageStream.hpp"
#include "game/net/push/ProtoMessages.hpp"

using namespace game;
using Bytes = std::vector<std::uint8_t>;

namespace {
const std::string NEGATIVE_SIZE =
    "CodedInputStream encountered an embedded string or message which claimed to have negative size.";
const std::string MALFORMED_VARINT = "CodedInputStream encountered a malformed varint.";
const std::string INVALID_TAG = "Protocol message contained an invalid tag (zero).";
const std::string GROUP_SKIP = "SkipLastField cannot be called by StartGroup or EndGroup!";

Bytes Written(MessageStream& s) {
    auto b = s.Buffer().first(static_cast<std::size_t>(s.WritePos()));
    return {b.begin(), b.end()};
}

// Reads `data` from a buffer with zeroed spare room behind it, so that a read checked against
// the capacity instead of the readable end would not fail.
struct PaddedReader {
    explicit PaddedReader(const Bytes& data) : buffer(data) {
        buffer.resize(data.size() + 64, 0);
        stream.Wrap(buffer);
        stream.SetWritePos(static_cast<std::int32_t>(data.size()));
    }
    Bytes buffer;
    MessageStream stream{std::span<const std::uint8_t>{}};
};

template <class T>
T DecodeBody(const Bytes& body) {
    PaddedReader r(body);
    T message;
    message.MergeFrom(r.stream);
    return message;
}
}  // namespace

TEST(MessageStreamTest, VarintsEncodeAndDecodeAsPublished) {
    struct Case {
        std::uint64_t value;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {150, {0x96, 0x01}},
        {300, {0xAC, 0x02}},
        {(1u << 28) - 1, {0xFF, 0xFF, 0xFF, 0x7F}},
        {1u << 28, {0x80, 0x80, 0x80, 0x80, 0x01}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {1ull << 35, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {1ull << 63, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {~0ull, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MessageStream w(0);
        w.WriteRawVarint64(c.value);
        EXPECT_EQ(Written(w), c.bytes);
        EXPECT_EQ(ComputeSize::ComputeRawVarint64Size(c.value), static_cast<std::int32_t>(c.bytes.size()));
        EXPECT_EQ(PaddedReader(c.bytes).stream.ReadRawVarint64(), c.value);
        if (c.value <= 0xFFFFFFFFu) {
            auto v32 = static_cast<std::uint32_t>(c.value);
            MessageStream w32(0);
            w32.WriteRawVarint32(v32);
            EXPECT_EQ(Written(w32), c.bytes);
            EXPECT_EQ(ComputeSize::ComputeRawVarint32Size(v32), static_cast<std::int32_t>(c.bytes.size()));
            // Both the unchecked path (padded: 5 readable bytes) and the checked one (exact end).
            EXPECT_EQ(PaddedReader(c.bytes).stream.ReadRawVarint32(), v32);
            MessageStream exact(c.bytes);
            exact.SetWritePos(static_cast<std::int32_t>(c.bytes.size()));
            EXPECT_EQ(exact.ReadRawVarint32(), v32);
        }
    }
}

TEST(MessageStreamTest, NegativeInt32IsTenBytesAndReadsBack) {
    for (std::int32_t v : {-1, std::numeric_limits<std::int32_t>::min()}) {
        MessageStream w(0);
        w.WriteInt32(v);
        Bytes bytes = Written(w);
        ASSERT_EQ(bytes.size(), 10u);
        EXPECT_EQ(ComputeSize::ComputeInt32Size(v), 10);
        EXPECT_EQ(PaddedReader(bytes).stream.ReadInt32(), v);
    }
    MessageStream w(0);
    w.WriteInt32(-1);
    EXPECT_EQ(Written(w), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
}

TEST(MessageStreamTest, FixedWidthValuesAreLittleEndian) {
    MessageStream w(0);
    w.Write(std::uint16_t{0x1234});
    EXPECT_EQ(Written(w), (Bytes{0x34, 0x12}));

    PaddedReader r({0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(r.stream.ReadUInt16(), 0x1234);
    EXPECT_EQ(r.stream.ReadInt16(), -1);
    EXPECT_EQ(r.stream.ReadFixed32(), 0x12345678u);
    EXPECT_EQ(r.stream.ReadFixed64(), 0x0807060504030201ull);
    EXPECT_EQ(r.stream.ReadSize(), 0);
}

TEST(MessageStreamTest, TagsEndAtTheReadableEndAndZeroIsInvalid) {
    PaddedReader r({0x08, 0x80, 0x01, 0x80, 0x80, 0x01});
    EXPECT_EQ(r.stream.ReadTag(), 8u);
    EXPECT_EQ(r.stream.ReadTag(), 128u);    // two-byte fast path
    EXPECT_EQ(r.stream.ReadTag(), 16384u);  // three bytes, general varint
    EXPECT_EQ(r.stream.ReadTag(), 0u);      // end of the readable data, though the buffer goes on

    PaddedReader zero({0x00});
    EXPECT_THROW(
        try { zero.stream.ReadTag(); } catch (const InvalidProtocolBufferException& e) {
            EXPECT_EQ(e.what(), INVALID_TAG);
            throw;
        },
        InvalidProtocolBufferException);
}

TEST(MessageStreamTest, GrowsToTheLargerOfDoubleAndWhatIsNeeded) {
    struct Case {
        std::int32_t capacity;
        std::int32_t writePos;
        std::int32_t grown;
    };
    // A 3-byte string with 1 free byte: its length byte fits, its 3 bytes do not.
    for (Case c : {Case{4, 3, 8}, Case{2, 1, 5}}) {
        MessageStream w(c.capacity);
        w.SetWritePos(c.writePos);
        w.WriteString("abc");
        EXPECT_EQ(w.Size(), c.grown);
        EXPECT_EQ(w.WritePos(), c.writePos + 4);
        const Bytes written = Written(w);
        ASSERT_EQ(written.size(), static_cast<std::size_t>(c.writePos + 4));
        EXPECT_EQ(written[written.size() - 1], 'c');
    }
}

TEST(MessageStreamTest, NestedMessageEndsAtItsOwnLength) {
    // user = {uid ""} in 2 bytes, then msg "hi" in the outer message.
    auto chat = DecodeBody<Proto::ChatMsg>({0x0A, 0x02, 0x0A, 0x00, 0x12, 0x02, 0x68, 0x69});
    EXPECT_EQ(chat.user, Proto::UserInfo{});
    EXPECT_EQ(chat.msg, "hi");
    // An empty length-delimited field is the empty string.
    EXPECT_EQ(DecodeBody<Proto::Offline>({0x0A, 0x00}).reason, "");
}

// Strings go to texts on screen, so ill-formed UTF-8 is replaced, one U+FFFD per maximal subpart.
TEST(MessageStreamTest, StringsWithIllFormedUtf8AreReadWithReplacements) {
    struct Case {
        Bytes text;
        std::string read;
    };
    const Case cases[] = {
        {{'h', 'i', 0xE4, 0xB8, 0xAD}, "hi\u4E2D"},              // valid text is left alone
        {{'a', 0xE4, 0xB8, 'b'}, "a\uFFFDb"},                    // truncated sequence
        {{0x80, 0x80}, "\uFFFD\uFFFD"},                          // stray continuation bytes
        {{0xC0, 0xAF}, "\uFFFD\uFFFD"},                          // overlong
        {{0xED, 0xA0, 0x80}, "\uFFFD\uFFFD\uFFFD"},              // encoded surrogate
        {{0xF4, 0x90, 0x80, 0x80}, "\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {{0xF0, 0x9F, 0x98}, "\uFFFD"},                          // truncated four-byte sequence
        {{0xFF, 'z'}, "\uFFFDz"},
    };
    for (const Case& c : cases) {
        Bytes body{0x12, static_cast<std::uint8_t>(c.text.size())};  // ChatMsg.msg
        body.insert(body.end(), c.text.begin(), c.text.end());
        EXPECT_EQ(DecodeBody<Proto::ChatMsg>(body).msg, c.read);
    }
}

TEST(MessageStreamTest, UnknownFieldsAreSkippedByWireType) {
    const Bytes body = {
        0x48, 0x96, 0x01,                                                  // field 9 varint
        0x49, 1,    2,    3,    4,    5,    6,    7,    8,                 // field 9 fixed64
        0x4A, 0x02, 0xAA, 0xBB,                                            // field 9 length-delimited
        0x4D, 1,    2,    3,    4,                                         // field 9 fixed32
        0x08, 0x05,                                                        // uid's number with the varint wire type
        0x48, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,  // ten-byte varint
        0x0A, 0x01, 'A',                                                   // uid "A"
        0x4E, 0x4F,                                                        // wire types 6 and 7 carry nothing
        0x12, 0x01, 'B',                                                   // username "B"
    };
    auto user = DecodeBody<Proto::UserInfo>(body);
    EXPECT_EQ(user.uid, "A");
    EXPECT_EQ(user.username, "B");
}

// Every body here is malformed; each must fail with the runtime's error, never read out of its range.
TEST(MessageStreamTest, MalformedInputFailsWithTheRuntimeError) {
    struct Case {
        const char* name;
        Bytes body;
        std::string error;
    };
    const Case cases[] = {
        {"negative string length", {0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'h', 'i'}, NEGATIVE_SIZE},
        {"negative nested length", {0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x12, 0x00}, NEGATIVE_SIZE},
        {"negative skipped length", {0x4A, 0xFE, 0xFF, 0xFF, 0xFF, 0x0F, 0x12, 0x00}, NEGATIVE_SIZE},
        {"string past the end", {0x12, 0x05, 'h', 'i'}, NEGATIVE_SIZE},
        {"nested message past the end", {0x0A, 0x05, 0x0A, 0x00}, NEGATIVE_SIZE},
        {"string past the nested end", {0x0A, 0x03, 0x0A, 0x05, 'A', 'A', 'A', 'A', 'A'}, NEGATIVE_SIZE},
        {"skipped field past the end", {0x4A, 0x04, 0xAA}, NEGATIVE_SIZE},
        {"fixed64 past the end", {0x49, 1, 2, 3}, NEGATIVE_SIZE},
        {"fixed32 past the end", {0x4D, 1, 2, 3}, NEGATIVE_SIZE},
        {"truncated varint", {0x20, 0xFF, 0xFF}, NEGATIVE_SIZE},
        {"truncated tag", {0x80}, NEGATIVE_SIZE},
        {"int64 varint too long",
         {0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
         MALFORMED_VARINT},
        {"int32 varint too long",
         {0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
         MALFORMED_VARINT},
        {"zero tag", {0x12, 0x00, 0x00}, INVALID_TAG},
        {"start group", {0x4B, 0x12, 0x00}, GROUP_SKIP},
        {"end group", {0x4C}, GROUP_SKIP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DecodeBody<Proto::ChatMsg>(c.body);
            ADD_FAILURE() << "decoded";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

TEST(MessageStreamTest, PackedElementCrossingTheFieldEndFails) {
    // damages of length 2 holding 1 and the first byte of 300; the frame itself goes on.
    try {
        DecodeBody<Proto::STSDamageInfo>({0x12, 0x02, 0x01, 0xAC, 0x02, 0x18, 0x01});
        ADD_FAILURE() << "decoded";
    } catch (const InvalidProtocolBufferException& e) {
        EXPECT_EQ(e.what(), NEGATIVE_SIZE);
    }
    auto ok = DecodeBody<Proto::STSDamageInfo>({0x12, 0x03, 0x01, 0xAC, 0x02, 0x18, 0x01});
    EXPECT_EQ(ok.damages, (std::vector<std::uint64_t>{1, 300}));
    EXPECT_EQ(ok.reviveTimestamp, 1);
}

namespace {
// Forwards every read to a byte stream without being one, so messages read it field by field
// through the interface: the plain path that the byte stream's direct reads must agree with.
class InterfaceReader final : public IReadStream {
public:
    explicit InterfaceReader(MessageStream& stream) : m_Stream(stream) {}
    void SkipLastField(std::uint32_t tag) override { m_Stream.SkipLastField(tag); }
    std::uint32_t ReadTag() override { return m_Stream.ReadTag(); }
    std::int32_t ReadInt32() override { return m_Stream.ReadInt32(); }
    std::int64_t ReadInt64() override { return m_Stream.ReadInt64(); }
    std::uint64_t ReadUInt64() override { return m_Stream.ReadUInt64(); }
    std::string ReadString() override { return m_Stream.ReadString(); }
    std::int32_t ReadEnum() override { return m_Stream.ReadEnum(); }
    void ReadMessage(IMessage& builder) override { m_Stream.ReadWithin([&] { builder.MergeFrom(*this); }); }
    void ReadMessage(const Action& fun) override { m_Stream.ReadMessage(fun); }

private:
    MessageStream& m_Stream;
};

// The message read, or the error, and where reading stopped.
template <class T>
std::string Outcome(const Bytes& body, bool throughInterface) {
    PaddedReader r(body);
    T message;
    InterfaceReader plain(r.stream);
    try {
        message.MergeFrom(throughInterface ? static_cast<IReadStream&>(plain) : r.stream);
    } catch (const std::exception& e) {
        return std::string("error ") + e.what() + " at " + std::to_string(r.stream.ReadPos());
    }
    MessageStream again(0);
    message.WriteTo(again);
    const Bytes written = Written(again);
    return "read " + std::string(written.begin(), written.end()) + " at " + std::to_string(r.stream.ReadPos());
}

template <class T>
void ExpectPathsAgree(const Bytes& body) {
    EXPECT_EQ(Outcome<T>(body, false), Outcome<T>(body, true)) << testing::PrintToString(body);
}
template <class... T>
void ExpectBothPathsAgree(const Bytes& body) {
    (ExpectPathsAgree<T>(body), ...);
}

template <class T>
Bytes Encoded(const T& message) {
    MessageStream s(0);
    message.WriteTo(s);
    return Written(s);
}
}  // namespace

// Direct reads of a byte stream (inline tags and strings, whole-string UTF-8 checks, packed
// fields reserved ahead) give the same message, error and end position as the interface's reads,
// on every truncation and on single bytes overwritten in well-formed bodies.
TEST(MessageStreamTest, DirectReadsAgreeWithTheInterfaceOnEveryDamagedBody) {
    Proto::UserInfo user;
    user.uid = "64f1c2a9e4b0a1b2c3d4e5f6";
    user.username = "指挥官Alice";
    user.renameHistory = {"Alice", "Alicia", "A"};
    Proto::ChatMsg chat;
    chat.user = user;
    chat.msg = "今晚八点集合 bring your best team!";
    chat.timestamp = 1700000000123;
    chat.channel = Proto::ChatChannel::Regiment;
    Proto::STSDamageInfo damage;
    damage.source = user;
    damage.damages = {123456789, 0, 4000000000ull, 77, ~0ull};
    damage.reviveTimestamp = -5;
    Proto::RegimentMemberInfo member;
    member.uid = "u";
    member.role = Proto::RegimentRole::ChiefCommander;
    member.userInfo = user;
    member.commanderLevel = -1;
    Proto::CommonMsg common;
    common.command = "event";
    common.data = R"({"id":9})";
    for (const Bytes& whole : {Encoded(chat), Encoded(damage), Encoded(member), Encoded(common)}) {
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            const Bytes body(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            ExpectBothPathsAgree<Proto::UserInfo, Proto::ChatMsg, Proto::STSDamageInfo, Proto::RegimentMemberInfo,
                                 Proto::CommonMsg, Proto::Silent>(body);
        }
        for (std::size_t at = 0; at < whole.size(); ++at)
            for (std::uint8_t b : {0x00, 0x01, 0x7F, 0x80, 0xC0, 0xED, 0xFF}) {
                Bytes body = whole;
                body[at] = b;
                ExpectBothPathsAgree<Proto::UserInfo, Proto::ChatMsg, Proto::STSDamageInfo,
                                     Proto::RegimentMemberInfo, Proto::CommonMsg, Proto::Silent>(body);
            }
    }
}
