// Encode and decode of each push message: our runtime beside Google's protobuf library on the same
// schema, compared like with like: our encoder writes text as it stands, so its peer is the schema
// with `bytes` fields (no UTF-8 check); our decoder replaces ill-formed UTF-8, so its peer is the
// schema with `string` fields (Google checks UTF-8 there).
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/net/push/MessageStream.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "push_messages.pb.h"
#include "push_messages_bytes.pb.h"

namespace our = game::Proto;

namespace {
// Also nested in the ChatMsg, STSDamageInfo and RegimentMemberInfo samples, so a change here
// shifts the figures of four messages. The username mixes three-byte and one-byte characters, 14
// bytes for 8 characters, so UTF-8 handling meets both.
our::UserInfo SampleUser() {
    our::UserInfo u;
    u.uid = "64f1c2a9e4b0a1b2c3d4e5f6";
    u.username = "指挥官Alice";
    u.avatar = "avatar_12";
    u.renameHistory = {"Alice", "Alicia"};
    return u;
}

// A typical value of each message.
template <class T>
T Sample();
// The return type tells the compiler which T is specialized. The primary template has no body, so
// a message without a sample here fails at link time.
template <>
our::UserInfo Sample() {
    return SampleUser();
}
template <>
our::ChatMsg Sample() {
    our::ChatMsg m;
    m.user = SampleUser();
    m.msg = "今晚八点集合打世界Boss, bring your best team!";
    m.channel = our::ChatChannel::Regiment;
    m.timestamp = 1700000000123;
    m.targetUid = "r-1024";
    m.extraData = R"({"type":"hero","id":1203,"star":5})";
    return m;
}
template <>
our::Offline Sample() {
    our::Offline m;
    m.reason = "您的账号已在其他设备登录";
    return m;
}
template <>
our::Mail Sample() {
    our::Mail m;
    m.data = R"({"id":"m-88","title":"系统补偿","rewards":[{"id":1,"count":500},{"id":7,"count":2}]})";
    return m;
}
template <>
our::STSDamageInfo Sample() {
    our::STSDamageInfo m;
    m.source = SampleUser();
    // Small and large values are mixed because a varint's length follows its size: as varints
    // these take 4, 3, 1, 5 and 1 bytes.
    m.damages = {123456789, 98765, 0, 4000000000ull, 77};
    m.reviveTimestamp = 1700000600000;
    return m;
}
template <>
our::Silent Sample() {
    our::Silent m;
    m.silentTimestamp = 1700003600000;
    return m;
}
template <>
our::RegimentMemberInfo Sample() {
    our::RegimentMemberInfo m;
    m.uid = "64f1c2a9e4b0a1b2c3d4e5f6";
    m.role = our::RegimentRole::DeputyCommander;
    m.userInfo = SampleUser();
    m.commanderLevel = 58;
    m.activity = 1200;
    m.onlineStatus = 1;
    return m;
}
template <>
our::RegimentMsg Sample() {
    our::RegimentMsg m;
    m.command = "modifyInternalNotice";
    m.data = "本周末军团战，全员上线";
    return m;
}
template <>
our::MAFReceiveData Sample() {
    our::MAFReceiveData m;
    m.username = "Bob";
    m.moonCakeId = 3002;
    return m;
}
template <>
our::FriendMsg Sample() {
    our::FriendMsg m;
    m.command = "sendFP";
    m.data = "64f1c2a9e4b0a1b2c3d4e5f7";
    return m;
}
template <>
our::CommonMsg Sample() {
    our::CommonMsg m;
    m.command = "event";
    m.operation = "refresh";
    m.data = R"({"id":9})";
    return m;
}

// Gives the bare encoded message as the common input for both libraries. The length comes from the
// write position, since the buffer itself may be larger than what was written. The bytes are
// copied into the string, so they outlive the local stream.
std::string OurBody(const game::IMessage& m) {
    game::MessageStream s(0);
    m.WriteTo(s);
    return {reinterpret_cast<const char*>(s.Buffer().data()), static_cast<std::size_t>(s.WritePos())};
}

// Message and stream are made before the loop, so neither is part of the time. The 65536 matches
// the output buffer in GoogleEncode.
template <class Our>
void OurEncode(benchmark::State& state) {
    Our message = Sample<Our>();
    game::MessageStream stream(65536);
    for (auto _ : state) {
        // Each pass writes over the previous one; without the rewind the output would pile up
        // behind it.
        stream.SetWritePos(0);
        message.WriteTo(stream);
        benchmark::DoNotOptimize(stream.WritePos());
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Our>
void OurDecode(benchmark::State& state) {
    std::string body = OurBody(Sample<Our>());
    game::MessageStream stream(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    for (auto _ : state) {
        // Decoding moves the read position, so it returns to the start for each pass, and the
        // write position again marks the end of the body.
        stream.SetReadPos(0);
        stream.SetWritePos(static_cast<std::int32_t>(body.size()));
        // A new message each time, because merging in protobuf appends to repeated fields: a
        // reused UserInfo would hold 2 old names, then 4, then 6. Building and destroying it is
        // therefore timed, as in GoogleDecode.
        Our message;
        message.MergeFrom(stream);
        benchmark::DoNotOptimize(message);
    }
    state.SetItemsProcessed(state.iterations());
}

// Google's message is parsed from our bytes, so both sides carry the same values.
template <class Our, class Google>
void GoogleEncode(benchmark::State& state) {
    Google message;
    // Our bytes fit the schema with `bytes` fields too, since strings and bytes have the same
    // length-prefixed form on the wire.
    message.ParseFromString(OurBody(Sample<Our>()));
    std::vector<std::uint8_t> out(65536);
    for (auto _ : state) {
        // The full capacity is passed, not the message's size; SerializeToArray works out the size
        // itself on every call, so that work is timed.
        benchmark::DoNotOptimize(message.SerializeToArray(out.data(), static_cast<int>(out.size())));
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Our, class Google>
void GoogleDecode(benchmark::State& state) {
    std::string body = OurBody(Sample<Our>());
    for (auto _ : state) {
        Google message;
        benchmark::DoNotOptimize(message.ParseFromArray(body.data(), static_cast<int>(body.size())));
    }
    state.SetItemsProcessed(state.iterations());
}
}  // namespace

// Registers four benchmarks for one message, named like "Encode/ChatMsg/ours" and
// "Encode/ChatMsg/google", so a name filter can pick a pair. M must exist under the same name in
// our namespace and in both generated ones. The leading :: makes Proto and ProtoBytes the global,
// generated namespaces.
#define PUSH_BENCH(M)                                                               \
    BENCHMARK(OurEncode<our::M>)->Name("Encode/" #M "/ours");                       \
    BENCHMARK(GoogleEncode<our::M, ::ProtoBytes::M>)->Name("Encode/" #M "/google"); \
    BENCHMARK(OurDecode<our::M>)->Name("Decode/" #M "/ours");                       \
    BENCHMARK(GoogleDecode<our::M, ::Proto::M>)->Name("Decode/" #M "/google");

// The eleven lines give 44 benchmarks. A new message needs a line here, a Sample specialization
// above and its type in both schemas.
PUSH_BENCH(ChatMsg)
PUSH_BENCH(UserInfo)
PUSH_BENCH(Offline)
PUSH_BENCH(Mail)
PUSH_BENCH(STSDamageInfo)
PUSH_BENCH(Silent)
PUSH_BENCH(RegimentMemberInfo)
PUSH_BENCH(RegimentMsg)
PUSH_BENCH(MAFReceiveData)
PUSH_BENCH(FriendMsg)
PUSH_BENCH(CommonMsg)
