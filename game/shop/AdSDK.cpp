#include "game/shop/AdSDK.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
AdSDK::Player s_Player;
const engine::ResetHook s_AdSDKReset("AdSDK", [] { s_Player = {}; });
}  // namespace

void AdSDK::PlayRewardVideoAd(RewardCallback callback, const std::string& scene) {
    if (!callback) return;
    if (s_Player) s_Player(std::move(callback), scene);
    else callback(true, {});
}

void AdSDK::SetPlayer(Player player) { s_Player = std::move(player); }

}  // namespace game
