// The analytics service's player profile.
#pragma once

#include <string>

namespace game {

class AnalyticsAgent {
public:
    static void ProfileSignIn(std::string uid) { s_ProfileUid = std::move(uid); }
    static void ProfileSignOff() { s_ProfileUid.clear(); }
    // The signed-in profile; empty when none.
    static const std::string& profileUid() { return s_ProfileUid; }

private:
    static inline std::string s_ProfileUid;
};

}  // namespace game
