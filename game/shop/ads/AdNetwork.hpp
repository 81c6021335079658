// The rewarded-video network as the Android runtime shows it: its class, slot builder and listener
// interfaces, and the stand-in the run registers in place of the phone's network.
#pragma once

namespace game::adnetwork {

// Static: "client"(activity) -> client object; "requestPermissions"(activity) when missing.
inline constexpr const char* MANAGER_CLASS = "net.rewardnet.AdManager";
// Built by "setCodeId"(string), "setDeepLink"(bool), "setImageSize"(int, int), "setOrientation"(int), "build"().
inline constexpr const char* SLOT_BUILDER_CLASS = "net.rewardnet.AdSlotBuilder";
// The client's "loadRewardVideo"(slot, load listener).
inline constexpr const char* CLIENT_CLASS = "net.rewardnet.AdClient";
// A loaded ad: "setInteractionListener"(listener), "show"(activity), "dispose"().
inline constexpr const char* AD_CLASS = "net.rewardnet.RewardVideoAd";
// Load listener methods: "onError"(code, message), "onVideoLoaded"(ad), "onVideoCached"(), "onExpressLoaded"().
inline constexpr const char* LOAD_LISTENER = "net.rewardnet.RewardVideoLoadListener";
// Interaction listener methods: "onRewardVerify"(verified, amount, name), "onAdClose"(), "onVideoError"(),
// "onBarClick"(), "onAdShow"(), "onVideoComplete"().
inline constexpr const char* INTERACTION_LISTENER = "net.rewardnet.RewardAdInteractionListener";
inline constexpr int ORIENTATION_VERTICAL = 1;

// The stand-in: a video loads and caches after `loadSeconds`, shows, verifies its reward and closes
// after `playSeconds`, all in unscaled time on the main thread.
void RegisterStandIn(float loadSeconds = 0.2f, float playSeconds = 0.5f);

}  // namespace game::adnetwork
