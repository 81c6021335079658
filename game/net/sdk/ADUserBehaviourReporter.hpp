// The ad-attribution report hook of the edition platform; this edition reports nothing.
#pragma once

namespace game {

class ADUserBehaviourReporter {
public:
    enum class UserBehaviour { 激活 = 0 };  // activation

    // Returns at once: nothing is recorded or sent.
    static void Report(UserBehaviour behaviour);

    // The stored-settings key of the behaviours already reported.
    static constexpr const char* BEHAVIOURS_PERSISTENT_KEY = "ReportedADUserBehaviours";
};

}  // namespace game
