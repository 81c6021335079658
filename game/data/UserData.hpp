// The account record read from `fetchUserData`.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/json/Json.hpp"
#include "game/account/AAData.hpp"
#include "game/net/MongoDBDateTimeConverter.hpp"

namespace game {

// The describe list below must name each field that is to be visible to reflection; one left out
// keeps its default when the described members are filled.
struct UserData {
    AAData aaData;
    std::string uid;
    std::string username;
    std::string avatar;
    bool privacyPolicyViewed = false;
    // Starts true while privacyPolicyViewed starts false, so a default record counts as agreed but
    // not viewed.
    bool privacyPolicyAgreed = true;
    bool isAdmin = false;  // opens the debug console
    int serverId = 0;
    std::string registerType;
    std::string inviterCode;  // entered at registration
    DateTimeOffset createTime{};
};
BOOST_DESCRIBE_STRUCT(UserData, (),
                      (aaData, uid, username, avatar, privacyPolicyViewed, privacyPolicyAgreed, isAdmin, serverId,
                       registerType, inviterCode, createTime))

}  // namespace game
