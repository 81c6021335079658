// What other players' chat lines bring to the client: a line's extraData (shared members and
// equipment, a red packet's announcement) as it arrives on the push channel, and the
// "chat_history" documents read when the chat opens. Each is shown or refused, never a crash; an
// extra record that reads writes out a record that reads again.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "fuzz/Require.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/social/chat/ChatExtraData.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/social/redpacket/RedPacket.hpp"
#include "game/social/redpacket/RedPacketPanel.hpp"

using namespace game;

namespace {

ChatService::Environment Env() {
    ChatService::Environment e;
    e.identified = [] { return true; };
    e.regimentJoined = [] { return true; };
    e.regimentId = [] { return std::string("r-1"); };
    e.uid = [] { return std::string("me"); };
    e.userInfo = [] {
        Proto::UserInfo u;
        u.uid = "me";
        u.username = "Me";
        return u;
    };
    e.silentTime = [] { return std::chrono::system_clock::time_point{}; };
    e.isBlacklisted = [](const std::string& uid) { return uid == "blocked"; };
    e.now = [] { return 1000.0; };
    e.utcNow = [] { return std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 56); };
    e.send = [](const Proto::ChatMsg&) {};
    e.hint = [](const std::string&) {};
    e.translate = [](std::string_view key) { return std::string(key); };
    e.takeExtraData = [] { return std::string(); };
    e.clearExtraData = [] {};
    return e;
}

// Texts that make a line an announcement or give it links into its extra record.
constexpr const char* TEXTS[] = {"hello", "<link=\"2_0\">[member]</link>", "<link=\"1_0\">[gear]</link>",
                                 "红包公告进阶", "红包公告特殊招募", "红包公告后勤统筹"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ChatService* chat = [] {
        engine::Log::SetEcho(false);  // every refused record is logged
        RedPacketPanel::canAddRedPacket = true;  // announced packets join the list, as after the history
        return new ChatService(Env());
    }();
    if (size < 2) return 0;
    // Byte 0: bit 0 says whether the rest is history documents or a line's extra record, the other
    // bits pick the line's channel; byte 1 its text.
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    if ((data[0] & 1) != 0) {
        chat->AddHistoryDocuments(text);
        return 0;
    }
    if (std::optional<ChatExtraData> extra = ChatExtraData::Parse(text)) {
        fuzzsupport::Require(ChatExtraData::Parse(extra->ToJson()).has_value());
        if (extra->data) (void)RedPacket::Parse(*extra->data);
    }
    Proto::ChatMsg line;
    line.user.uid = "u2";
    line.user.username = "Other";
    line.channel = static_cast<Proto::ChatChannel>((data[0] >> 1) % 5);
    line.msg = TEXTS[data[1] % std::size(TEXTS)];
    line.timestamp = 1767052800000;
    line.targetUid = line.channel == Proto::ChatChannel::Private ? "me" : "r-1";
    line.extraData = text;
    chat->OnProtobufMessageReceived(line);
    return 0;
}
