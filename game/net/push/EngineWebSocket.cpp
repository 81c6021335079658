#include "game/net/push/EngineWebSocket.hpp"

namespace game {

// Until the engine transport is wired in, every connect fails.
WebSocketFactory EngineWebSocketFactory() { return {}; }

}  // namespace game
