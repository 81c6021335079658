// The red-packet list of the chat; here only what the chat asks of it until the red packets come.
#pragma once

#include "engine/async/Task.hpp"

namespace game {

class RedPacketPanel {
public:
    // Off while the chat loads its history, so that old announcements add no red packets.
    static inline bool canAddRedPacket = true;
    // No red packets are known yet.
    static int GetAvailableRedPacketCount() { return 0; }
    static engine::Task<void> FetchRedPacketDatasAsync() { return engine::Task<void>::Completed(); }
};

}  // namespace game
