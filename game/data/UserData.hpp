// The signed-in account record as the cloud function fetchUserData sends it.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "game/account/AAData.hpp"

namespace game {

struct UserData {
    std::string uid;
    bool privacyPolicyViewed = false;
    bool privacyPolicyAgreed = true;
    bool isAdmin = false;
    int serverId = 0;
    AAData aaData;
};
BOOST_DESCRIBE_STRUCT(UserData, (), (uid, privacyPolicyViewed, privacyPolicyAgreed, isAdmin, serverId, aaData))

}  // namespace game
