/*
 * Holds one process-wide configuration, which LoadCurrent replaces whole and the reset hook
 * returns to its defaults.
 */
#include "game/account/ServerConfig.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
ServerConfig s_Current;
}  // namespace

const ServerConfig& ServerConfig::current() { return s_Current; }

// Assigned in place, so references obtained from current() see the new values.
void ServerConfig::LoadCurrent(ServerConfig config) { s_Current = std::move(config); }

void ServerConfig::Reset() { s_Current = ServerConfig{}; }

namespace {
const engine::ResetHook s_ServerConfigReset{"ServerConfig", &ServerConfig::Reset};
}  // namespace

}  // namespace game
