// The advertising set-up hook, called once per run by the delayed services, and the rewarded video.
#pragma once

#include <functional>
#include <string>

namespace game {

class AdSDK {
public:
    // (success, error text): success with no text once the reward is earned.
    using RewardCallback = std::function<void(bool success, const std::string& error)>;
    // What plays the video for a scene and calls back; a test or a host installs one.
    using Player = std::function<void(RewardCallback callback, const std::string& scene)>;

    // Empty in this edition.
    static void Initialize() {}
    // Plays a rewarded video for the scene; this edition shows no advertising, so without an
    // installed player the reward is earned at once.
    static void PlayRewardVideoAd(RewardCallback callback, const std::string& scene);
    static void SetPlayer(Player player);
};

}  // namespace game
