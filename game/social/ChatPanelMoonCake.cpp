// The chat's moon-cake share: its claim link sent at once in the current channel.
#include <string>
#include <utility>

#include "engine/core/ResetRegistry.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/chat/ChatExtraData.hpp"
#include "game/ui/RarityItem.hpp"

namespace game {

namespace {
std::pair<int, std::string> s_ChatSharedMoonCake;
const engine::ResetHook s_ChatMoonCakeReset{"ChatPanelMoonCake", [] { s_ChatSharedMoonCake = {}; }};
}  // namespace

void ChatPanel::ShareMoonCake(int moonCakeId, const std::string& uuid) {
    s_ChatSharedMoonCake = {moonCakeId, uuid};
    if (moonCakeId == 0 || !s_Instance) return;
    ChatExtraData& pending = pendingExtraData();
    pending.Clear();
    pending.data = uuid;
    // Without the item's row the uuid waits for the next send.
    std::shared_ptr<ItemDataBase> config = ConfigLoader::FindItemConfig(moonCakeId);
    if (!config) return;
    s_Instance->Send(ChatLinks::MoonCakeText(moonCakeId, RarityItem::GetRarityColor(config->rarity), config->name)).Forget();
}

const std::pair<int, std::string>& ChatPanel::sharedMoonCake() { return s_ChatSharedMoonCake; }

}  // namespace game
