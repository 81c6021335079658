// The analytics service's player profile.
#pragma once

#include <string>

namespace game {

class AnalyticsAgent {
public:
    static void ProfileSignIn(std::string uid);
    static void ProfileSignOff();
    // The signed-in profile; empty when none.
    static const std::string& profileUid();
};

}  // namespace game
