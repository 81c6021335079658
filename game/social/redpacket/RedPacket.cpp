/*
 * Decides whether the current player has taken a red packet, orders packets for the list and reads
 * them from JSON. The taken state is not stored but derived from the receivers and the current
 * user's uid, so it changes as soon as either does.
 */
#include "game/social/redpacket/RedPacket.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/Json.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

const RedPacketReceiver* RedPacket::SelfReceiver() const {
    const std::string self = GameData::current ? GameData::current->uid : std::string();
    // An empty uid matches nobody, so without a logged-in player a packet counts as untaken. The
    // returned pointer refers into `receivers` and is invalid once that vector is replaced.
    for (const RedPacketReceiver& r : receivers)
        if (!self.empty() && r.uid == self) return &r;
    return nullptr;
}

bool RedPacket::isReceived() const { return SelfReceiver() != nullptr; }

int RedPacket::CompareTo(const RedPacket& other) const {
    const bool mine = isReceived(), theirs = other.isReceived();
    if (mine != theirs) return mine ? 1 : -1;
    // With equal taken state, timestamp 200 against 100 gives -1, so the newer packet comes first.
    if (timestamp != other.timestamp) return timestamp > other.timestamp ? -1 : 1;
    return 0;
}

std::string RedPacket::Title() const { return Tr(EnumName(type)); }

std::optional<RedPacket> RedPacket::Parse(const std::string& json) {
    engine::json::Result<RedPacket> read = engine::json::FromJson<RedPacket>(json, JsonDefaults::Settings());
    if (!read) {
        engine::Log::Error("红包数据解析失败：" + read.Error());
        return std::nullopt;
    }
    return std::move(read).Take();
}

std::optional<std::vector<RedPacket>> RedPacket::ParseList(const std::string& json) {
    engine::json::Result<std::vector<RedPacket>> read =
        engine::json::FromJson<std::vector<RedPacket>>(json, JsonDefaults::Settings());
    if (!read) return std::nullopt;
    return std::move(read).Take();
}

}  // namespace game
