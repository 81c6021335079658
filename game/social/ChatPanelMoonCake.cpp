// The least form of the chat's moon-cake share: the last share is kept for the chat's messages.
#include <string>
#include <utility>

#include "engine/core/ResetRegistry.hpp"
#include "game/social/ChatPanel.hpp"

namespace game {

namespace {
std::pair<int, std::string> s_ChatSharedMoonCake;
const engine::ResetHook s_ChatMoonCakeReset{"ChatPanelMoonCake", [] { s_ChatSharedMoonCake = {}; }};
}  // namespace

void ChatPanel::ShareMoonCake(int moonCakeId, const std::string& uuid) { s_ChatSharedMoonCake = {moonCakeId, uuid}; }

const std::pair<int, std::string>& ChatPanel::sharedMoonCake() { return s_ChatSharedMoonCake; }

}  // namespace game
