/*
 * Encodes and decodes the push messages in protobuf wire format. MergeFrom and WriteTo are the
 * virtual entries: they ask the stream whether it is a MessageStream, then run the ReadFields or
 * WriteFields template with direct calls or through the interface. Reading loops over tags and
 * skips what it doesn't know; writing follows field order, on the fast path through a RawWriter
 * into room of CalculateSize bytes. A message's fields therefore appear in ReadFields, WriteFields
 * and CalculateSize, and the three must change together.
 */
#include "game/net/push/ProtoMessages.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "game/net/push/ComputeSize.hpp"
#include "game/net/push/MessageStream.hpp"
#include "game/net/push/WireFormat.hpp"

namespace game::Proto {

namespace {
using WT = WireFormat::WireType;

constexpr std::uint32_t Tag(std::uint32_t field, WT type) { return WireFormat::MakeTag(field, type); }
// The cast keeps the whole tag only for field numbers up to 15: field 15 with a length gives 15 *
// 8 + 2 = 122, while field 16 gives 130, which needs two varint bytes. The Size helpers count one
// byte per tag on the same ground.
constexpr std::uint8_t RawTag(std::uint32_t field, WT type) { return static_cast<std::uint8_t>(Tag(field, type)); }

// Reads tags to the end of the current range; `known` reads a field it knows and says so.
template <class S, class F>
void ReadEach(S& input, F&& known) {
    // When `known` returns false it must not have read anything, because SkipLastField skips the
    // value from its start.
    for (std::uint32_t tag = input.ReadTag(); tag != 0; tag = input.ReadTag())
        if (!known(tag)) input.SkipLastField(tag);
}

// A string field read in place, into the room the field already has, from a byte stream.
void ReadInto(MessageStream& input, std::string& out) { input.ReadString(out); }
// The interface returns a string of its own, so here the field's old room is not reused.
void ReadInto(IReadStream& input, std::string& out) { out = input.ReadString(); }
// One element of a repeated string field; room for a few more is made at the first, so a short
// list grows once.
template <class S>
void ReadAppend(S& input, std::vector<std::string>& out) {
    std::string s;
    // Read before the list is touched, so a read that throws adds no element.
    ReadInto(input, s);
    // Capacity goes 4, 8, 16 and so on. Keep the doubling: reserving one more each time would move
    // the whole list at every append.
    if (out.size() == out.capacity()) out.reserve(std::max<std::size_t>(4, 2 * out.size()));
    out.push_back(std::move(s));
}

// A nested message or a packed field: from a byte stream with direct calls all the way down.
template <class M>
void ReadNested(MessageStream& input, M& message) {
    // The message is not cleared first, so a field that occurs twice merges: later strings replace
    // earlier ones and list elements are added.
    input.ReadWithin([&] { message.ReadFields(input); });
}
void ReadNested(IReadStream& input, IMessage& message) { input.ReadMessage(message); }
// Packed varints: every element ends in the one byte of it below 0x80, so counting those gives
// the room to reserve.
void ReadPackedUInt64(MessageStream& input, std::vector<std::uint64_t>& out) {
    input.ReadWithin([&] {
        // Counting looks at the bytes without moving the read position. For 05 AC 02 two bytes are
        // below 0x80, so room is made for two values, 5 and 300.
        const std::uint8_t* p = input.Buffer().data() + input.ReadPos();
        out.reserve(out.size() + static_cast<std::size_t>(std::count_if(
                                     p, p + input.ReadSize(), [](std::uint8_t b) { return b < 0x80; })));
        while (input.ReadSize() > 0) out.push_back(input.ReadUInt64());
    });
}
void ReadPackedUInt64(IReadStream& input, std::vector<std::uint64_t>& out) {
    // The callback takes one element per call and leaves the looping to ReadMessage. The bytes
    // can't be counted ahead through the interface, so nothing is reserved.
    input.ReadMessage([&] { out.push_back(input.ReadUInt64()); });
}

// One virtual call per message; a byte stream is read with direct calls.
template <class M>
void ReadThrough(M& message, IReadStream& input) {
    if (MessageStream* stream = input.AsMessageStream()) message.ReadFields(*stream);
    else message.ReadFields(input);
}

// Writes into room already reserved for the whole message (its CalculateSize), so no field checks
// capacity: the sizes and the writes below follow the same rules field by field.
struct RawWriter {
    // The next free byte. It moves on with each write and is never checked against the end, so a
    // field written but not counted in CalculateSize would run past the reserved room.
    std::uint8_t* p;

    void WriteRawTag(std::uint8_t b) { *p++ = b; }
    void WriteRawVarint64(std::uint64_t v) {
        // Low seven bits go first, with the top bit set while more follow: 300 gives AC, then 300
        // >> 7 = 2 gives 02.
        while (v >= 0x80) {
            *p++ = static_cast<std::uint8_t>(v | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<std::uint8_t>(v);
    }
    // Sign-extended to 64 bits, as protobuf requires for int32: -1 takes ten bytes, 5 takes one.
    void WriteInt32(std::int32_t v) { WriteRawVarint64(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void WriteInt64(std::int64_t v) { WriteRawVarint64(static_cast<std::uint64_t>(v)); }
    void WriteUInt64(std::uint64_t v) { WriteRawVarint64(v); }
    void WriteEnum(std::int32_t v) { WriteInt32(v); }
    void WriteLength(std::int32_t length) { WriteRawVarint64(static_cast<std::uint32_t>(length)); }
    void WriteString(const std::string& v) {
        // The length is in bytes, not characters. An empty string writes a single 0, which the
        // elements of a repeated field rely on.
        WriteLength(static_cast<std::int32_t>(v.size()));
        std::memcpy(p, v.data(), v.size());
        p += v.size();
    }
};

// Only set values are written: a non-empty string, a non-zero number.
template <class S>
void PutString(S& out, std::uint32_t field, const std::string& v) {
    // The tag is left out too. A reader doesn't reset a field it never meets, so an empty string
    // arrives as empty only in a message that held none before.
    if (v.empty()) return;
    out.WriteRawTag(RawTag(field, WT::LengthDelimited));
    out.WriteString(v);
}
template <class S>
void PutInt32(S& out, std::uint32_t field, std::int32_t v) {
    if (v == 0) return;
    out.WriteRawTag(RawTag(field, WT::Varint));
    out.WriteInt32(v);
}
template <class S>
void PutInt64(S& out, std::uint32_t field, std::int64_t v) {
    if (v == 0) return;
    out.WriteRawTag(RawTag(field, WT::Varint));
    out.WriteInt64(v);
}
template <class S, class E>
void PutEnum(S& out, std::uint32_t field, E v) {
    // E{} is the enumerator with value 0, Global or Member here. It must stay the default of the
    // field, or a skipped value would be read back as another one.
    if (v == E{}) return;
    out.WriteRawTag(RawTag(field, WT::Varint));
    out.WriteEnum(static_cast<std::int32_t>(v));
}
// Sub-messages are always present, so always written, possibly with length 0.
template <class S, class M>
void PutMessage(S& out, std::uint32_t field, const M& v) {
    out.WriteRawTag(RawTag(field, WT::LengthDelimited));
    // RawWriter has no WriteMessage, so the length is worked out here and the fields go straight
    // on through the same pointer. An empty sub-message in field 1 becomes 0A 00.
    if constexpr (std::is_same_v<S, RawWriter>) {
        out.WriteLength(v.CalculateSize());
        v.WriteFields(out);
    } else {
        out.WriteMessage(v);
    }
}

// One virtual call per message; a byte stream gets the whole message written into room reserved once.
template <class M>
void WriteThrough(const M& message, IWriteStream& out) {
    MessageStream* stream = out.AsMessageStream();
    // Any other stream takes the fields one by one and needs no total size beforehand.
    if (stream == nullptr) {
        message.WriteFields(out);
        return;
    }
    const std::int32_t size = message.CalculateSize();
    // The pointer goes into the stream's own buffer, so nothing else may write to the stream until
    // CommitWrite.
    RawWriter writer{stream->ReserveWrite(size)};
    std::uint8_t* const start = writer.p;
    message.WriteFields(writer);
    // The bytes really written are what gets committed; they equal `size` as long as CalculateSize
    // and WriteFields agree.
    const auto written = static_cast<std::int32_t>(writer.p - start);
    assert(written == size);
    stream->CommitWrite(written);
}

// One byte for the tag, then length and text: "abc" takes 1 + 1 + 3 = 5. The zero case must match
// the one in PutString.
std::int32_t SizeString(const std::string& v) { return v.empty() ? 0 : 1 + ComputeSize::ComputeStringSize(v); }
std::int32_t SizeInt32(std::int32_t v) { return v == 0 ? 0 : 1 + ComputeSize::ComputeInt32Size(v); }
std::int32_t SizeInt64(std::int64_t v) { return v == 0 ? 0 : 1 + ComputeSize::ComputeInt64Size(v); }
template <class E>
std::int32_t SizeEnum(E v) {
    return v == E{} ? 0 : 1 + ComputeSize::ComputeEnumSize(static_cast<std::int32_t>(v));
}
// No zero case, as in PutMessage: an empty sub-message still costs two bytes, its tag and a length
// of 0.
std::int32_t SizeMessage(const IMessage& v) { return 1 + ComputeSize::ComputeMessageSize(v); }

// Messages made of strings only: element i is field i + 1.
template <class S>
void MergeStrings(S& input, std::initializer_list<std::string*> fields) {
    ReadEach(input, [&](std::uint32_t tag) {
        std::uint32_t number = WireFormat::GetTagFieldNumber(tag);
        // Number 0 must be refused before the index below, where 0 - 1 would wrap around. Refusing
        // happens before any read, so ReadEach can skip the value.
        if (WireFormat::GetTagWireType(tag) != WT::LengthDelimited || number == 0 || number > fields.size())
            return false;
        // Tag 18 is field 2 with a length, so it fills the second string of the list.
        ReadInto(input, *fields.begin()[number - 1]);
        return true;
    });
}
template <class S>
void WriteStrings(S& out, std::initializer_list<const std::string*> fields) {
    std::uint32_t number = 1;
    // The number goes up for empty strings too, so with an empty first string the second is still
    // written as field 2.
    for (const std::string* f : fields) PutString(out, number++, *f);
}
std::int32_t SizeStrings(std::initializer_list<const std::string*> fields) {
    std::int32_t size = 0;
    for (const std::string* f : fields) size += SizeString(*f);
    return size;
}
}  // namespace

// ---- UserInfo ----

void UserInfo::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
// Defined in this source file, so the template is instantiated only here, for the two stream types
// that ReadThrough and ReadNested pass.
template <class S>
void UserInfo::ReadFields(S& input) {
    ReadEach(input, [&](std::uint32_t tag) {
        switch (tag) {
            // The label holds number and wire type together. Field 1 with a length is 10; field 1
            // sent as a varint is 8, which falls to the default and is skipped.
            case Tag(1, WT::LengthDelimited):
                ReadInto(input, uid);
                return true;
            case Tag(2, WT::LengthDelimited):
                ReadInto(input, username);
                return true;
            case Tag(3, WT::LengthDelimited):
                ReadInto(input, avatar);
                return true;
            case Tag(4, WT::LengthDelimited):
                // Each occurrence of the field is one entry, kept in wire order after those
                // already held.
                ReadAppend(input, renameHistory);
                return true;
            default:
                return false;
        }
    });
}
void UserInfo::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void UserInfo::WriteFields(S& out) const {
    WriteStrings(out, {&uid, &username, &avatar});
    // PutString is not used because it would drop an empty name and shorten the list on the other
    // side.
    for (const std::string& name : renameHistory) {
        out.WriteRawTag(RawTag(4, WT::LengthDelimited));
        out.WriteString(name);
    }
}
std::int32_t UserInfo::CalculateSize() const {
    std::int32_t size = SizeStrings({&uid, &username, &avatar});
    // Counts empty names as well, two bytes each, to match the loop in WriteFields.
    for (const std::string& name : renameHistory) size += 1 + ComputeSize::ComputeStringSize(name);
    return size;
}

// ---- ChatMsg ----

void ChatMsg::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
template <class S>
void ChatMsg::ReadFields(S& input) {
    ReadEach(input, [&](std::uint32_t tag) {
        switch (tag) {
            case Tag(1, WT::LengthDelimited):
                ReadNested(input, user);
                return true;
            case Tag(2, WT::LengthDelimited):
                ReadInto(input, msg);
                return true;
            case Tag(3, WT::Varint):
                // The number is not compared with the enumerators, so a value outside ChatChannel
                // is kept and written back unchanged.
                channel = static_cast<ChatChannel>(input.ReadEnum());
                return true;
            case Tag(4, WT::Varint):
                timestamp = input.ReadInt64();
                return true;
            case Tag(5, WT::LengthDelimited):
                ReadInto(input, targetUid);
                return true;
            case Tag(6, WT::LengthDelimited):
                ReadInto(input, extraData);
                return true;
            default:
                return false;
        }
    });
}
void ChatMsg::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void ChatMsg::WriteFields(S& out) const {
    PutMessage(out, 1, user);
    PutString(out, 2, msg);
    PutEnum(out, 3, channel);
    PutInt64(out, 4, timestamp);
    PutString(out, 5, targetUid);
    PutString(out, 6, extraData);
}
std::int32_t ChatMsg::CalculateSize() const {
    // With only msg = "hi" set this is 2 for the empty user plus 1 + 1 + 2 for the text, 6 bytes:
    // 0A 00 12 02 68 69.
    return SizeMessage(user) + SizeString(msg) + SizeEnum(channel) + SizeInt64(timestamp) + SizeString(targetUid) +
           SizeString(extraData);
}

// ---- string-only messages ----

void Offline::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
template <class S>
void Offline::ReadFields(S& input) {
    // The place in the list is the field number. Add new strings at the end, and in the same order
    // in all three methods.
    MergeStrings(input, {&reason});
}
void Offline::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void Offline::WriteFields(S& out) const {
    WriteStrings(out, {&reason});
}
// An empty reason gives size 0, so the message has no body at all.
std::int32_t Offline::CalculateSize() const { return SizeStrings({&reason}); }

void Mail::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
template <class S>
void Mail::ReadFields(S& input) {
    MergeStrings(input, {&data});
}
void Mail::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void Mail::WriteFields(S& out) const {
    WriteStrings(out, {&data});
}
// For 200 bytes of data this is 203: the tag, two bytes of length because 200 is above 127, and
// the text.
std::int32_t Mail::CalculateSize() const { return SizeStrings({&data}); }

void RegimentMsg::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
template <class S>
void RegimentMsg::ReadFields(S& input) {
    MergeStrings(input, {&command, &data});
}
void RegimentMsg::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void RegimentMsg::WriteFields(S& out) const {
    WriteStrings(out, {&command, &data});
}
std::int32_t RegimentMsg::CalculateSize() const { return SizeStrings({&command, &data}); }

void FriendMsg::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
template <class S>
void FriendMsg::ReadFields(S& input) {
    // Same layout as RegimentMsg, so the bytes of a body don't tell the two apart; that takes the
    // message id in front of it.
    MergeStrings(input, {&command, &data});
}
void FriendMsg::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void FriendMsg::WriteFields(S& out) const {
    WriteStrings(out, {&command, &data});
}
std::int32_t FriendMsg::CalculateSize() const { return SizeStrings({&command, &data}); }

void CommonMsg::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
template <class S>
void CommonMsg::ReadFields(S& input) {
    // Here data is field 3, not 2 as in the two-string messages, because operation comes between.
    MergeStrings(input, {&command, &operation, &data});
}
void CommonMsg::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void CommonMsg::WriteFields(S& out) const {
    WriteStrings(out, {&command, &operation, &data});
}
std::int32_t CommonMsg::CalculateSize() const { return SizeStrings({&command, &operation, &data}); }

// ---- STSDamageInfo ----

void STSDamageInfo::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
template <class S>
void STSDamageInfo::ReadFields(S& input) {
    ReadEach(input, [&](std::uint32_t tag) {
        switch (tag) {
            case Tag(1, WT::LengthDelimited):
                ReadNested(input, source);
                return true;
            case Tag(2, WT::LengthDelimited):
                // The values are added to those already in damages, so a message read into twice
                // holds both lists.
                ReadPackedUInt64(input, damages);
                return true;
            case Tag(3, WT::Varint):
                reviveTimestamp = input.ReadInt64();
                return true;
            default:
                return false;
        }
    });
}
namespace {
// Bytes of the values alone, without tag and length. Zeros count one byte each: {0, 300} gives 1 +
// 2 = 3.
std::int32_t PackedSize(const std::vector<std::uint64_t>& values) {
    std::int32_t size = 0;
    for (std::uint64_t v : values) size += ComputeSize::ComputeUInt64Size(v);
    return size;
}
}  // namespace
void STSDamageInfo::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void STSDamageInfo::WriteFields(S& out) const {
    PutMessage(out, 1, source);
    // Only an empty list is left out. Zeros inside it are written, since a value's position says
    // which part it belongs to.
    if (!damages.empty()) {
        out.WriteRawTag(RawTag(2, WT::LengthDelimited));
        // For a length, which is never negative, WriteInt32 gives the same varint as a length
        // prefix. {5, 300} becomes 12 03 05 AC 02.
        out.WriteInt32(PackedSize(damages));
        for (std::uint64_t v : damages) out.WriteUInt64(v);
    }
    PutInt64(out, 3, reviveTimestamp);
}
std::int32_t STSDamageInfo::CalculateSize() const {
    std::int32_t size = SizeMessage(source) + SizeInt64(reviveTimestamp);
    if (!damages.empty()) {
        std::int32_t packed = PackedSize(damages);
        // Tag, length prefix, values: 1 + 1 + 3 = 5 bytes for {5, 300}.
        size += 1 + ComputeSize::ComputeLengthSize(packed) + packed;
    }
    return size;
}

// ---- Silent ----

void Silent::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
template <class S>
void Silent::ReadFields(S& input) {
    ReadEach(input, [&](std::uint32_t tag) {
        if (tag != Tag(1, WT::Varint)) return false;
        silentTimestamp = input.ReadInt64();
        return true;
    });
}
void Silent::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void Silent::WriteFields(S& out) const {
    PutInt64(out, 1, silentTimestamp);
}
// A present-day time in milliseconds needs 41 bits, so six varint bytes and the tag make 7. Zero
// takes none.
std::int32_t Silent::CalculateSize() const { return SizeInt64(silentTimestamp); }

// ---- RegimentMemberInfo ----

void RegimentMemberInfo::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
template <class S>
void RegimentMemberInfo::ReadFields(S& input) {
    ReadEach(input, [&](std::uint32_t tag) {
        switch (tag) {
            case Tag(1, WT::LengthDelimited):
                ReadInto(input, uid);
                return true;
            case Tag(2, WT::Varint):
                // As with the chat channel, a number outside RegimentRole is kept as it is.
                role = static_cast<RegimentRole>(input.ReadEnum());
                return true;
            case Tag(3, WT::LengthDelimited):
                ReadNested(input, userInfo);
                return true;
            case Tag(4, WT::Varint):
                commanderLevel = input.ReadInt32();
                return true;
            case Tag(5, WT::Varint):
                activity = input.ReadInt32();
                return true;
            case Tag(6, WT::Varint):
                onlineStatus = input.ReadInt32();
                return true;
            default:
                return false;
        }
    });
}
void RegimentMemberInfo::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void RegimentMemberInfo::WriteFields(S& out) const {
    PutString(out, 1, uid);
    PutEnum(out, 2, role);
    // Written even when the profile is empty, so a member with all defaults still encodes as two
    // bytes, 1A 00.
    PutMessage(out, 3, userInfo);
    PutInt32(out, 4, commanderLevel);
    PutInt32(out, 5, activity);
    PutInt32(out, 6, onlineStatus);
}
std::int32_t RegimentMemberInfo::CalculateSize() const {
    // The order of the terms doesn't matter, but each must use the helper that pairs with the Put
    // call above.
    return SizeString(uid) + SizeEnum(role) + SizeMessage(userInfo) + SizeInt32(commanderLevel) + SizeInt32(activity) +
           SizeInt32(onlineStatus);
}

// ---- MAFReceiveData ----

void MAFReceiveData::MergeFrom(IReadStream& input) { ReadThrough(*this, input); }
template <class S>
void MAFReceiveData::ReadFields(S& input) {
    ReadEach(input, [&](std::uint32_t tag) {
        switch (tag) {
            case Tag(1, WT::LengthDelimited):
                ReadInto(input, username);
                return true;
            case Tag(2, WT::Varint):
                moonCakeId = input.ReadInt32();
                return true;
            default:
                return false;
        }
    });
}
void MAFReceiveData::WriteTo(IWriteStream& out) const { WriteThrough(*this, out); }
template <class S>
void MAFReceiveData::WriteFields(S& out) const {
    PutString(out, 1, username);
    PutInt32(out, 2, moonCakeId);
}
// Username "Li" and id 7 take 4 + 2 = 6 bytes; an id of -1 alone would take 1 + 10.
std::int32_t MAFReceiveData::CalculateSize() const { return SizeString(username) + SizeInt32(moonCakeId); }

}  // namespace game::Proto
