// WebSocketClient's sockets over the engine's WebSocket transport.
#pragma once

#include "game/net/push/WebSocketTransport.hpp"

namespace game {

WebSocketFactory EngineWebSocketFactory();

}  // namespace game
