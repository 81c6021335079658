// The rewarded video: an ad ticket when the player holds one, else a video of the ad network
// reached through the Android runtime; one callback per play.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/android/AndroidJava.hpp"
#include "engine/async/Task.hpp"

namespace game {

class AdSDK {
public:
    // (success, error text): success with no text once the reward is earned.
    using RewardCallback = std::function<void(bool success, const std::string& error)>;
    // What shows the video for a scene in place of the ad network (another feature's tests install one).
    using Player = std::function<void(RewardCallback callback, const std::string& scene)>;

    enum class AdListenerStatus { Init = 0, Succeed = 1, Error = 2 };

    // The network's load notices; they may come from its own thread.
    class RewardVideoAdListener final : public engine::AndroidJavaProxy {
    public:
        RewardVideoAdListener();
        engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;
        std::atomic<AdListenerStatus> status{AdListenerStatus::Init};
        std::atomic<bool> downloaded{false};
        // Read once the status left Init.
        engine::AndroidJavaObject rewardVideoAd;
        int errorCode = 0;
        std::string errorMessage;
    };

    // The notices of one showing.
    class RewardAdInteractionListener final : public engine::AndroidJavaProxy {
    public:
        RewardAdInteractionListener();
        engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;
        std::atomic<AdListenerStatus> status{AdListenerStatus::Init};
        std::atomic<bool> m_RewardVerify{false};
    };

    static constexpr int AD_TICKET_ID = 409002;
    static constexpr float LOAD_TIMEOUT = 5;      // unscaled seconds
    static constexpr float DOWNLOAD_TIMEOUT = 3;  // unscaled seconds
    static constexpr float SHOW_TIMEOUT = 180;    // unscaled seconds: a video that never closes
    static constexpr const char* PLACEMENT_ID = "945812306";
    static constexpr int IMAGE_WIDTH = 1080;
    static constexpr int IMAGE_HEIGHT = 1920;

    // Empty in this edition.
    static void Initialize() {}
    // Starts a play; `callback` runs once when it ends.
    static void PlayRewardVideoAd(RewardCallback callback, const std::string& scene);
    // The play as a task: (success, error) once it ended.
    static engine::Task<std::pair<bool, std::string>> PlayRewardVideoAdAsync(std::string scene);
    static void SetPlayer(Player player);
    // The network's client, made on first read; every read asks for missing permissions.
    static engine::AndroidJavaObject adNative();
    // The analytics attributes the plays share ("scene", "useAdTickets").
    static const std::map<std::string, std::string>& attributes();

private:
    static engine::Task<void> PlayAsync(RewardCallback callback, std::string scene);
    static engine::Task<std::string> ShowVideoAsync();
};

}  // namespace game
