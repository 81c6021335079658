// The one-time link rewards of the settings and rating screens: the claim call and its local effects.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "game/account/SettingRewardType.hpp"

namespace game {

struct ReceiveSettingRewardParams {
    std::string command = "receiveSettingReward";
    SettingRewardType rewardType{};
};
BOOST_DESCRIBE_STRUCT(ReceiveSettingRewardParams, (), (command, rewardType))

class SettingReward {
public:
    // Whether the player flags list the type as claimed.
    static bool IsReceived(SettingRewardType type);
    // Claims the type (with the request events and the repeat guard). On success the type is
    // recorded as claimed and granted badges are shown and credited by the currency panel; a
    // refusal shows the backend's message untranslated. True on success.
    static engine::Task<bool> ReceiveAsync(SettingRewardType type);
};

}  // namespace game
