// Welfare pages whose features come later: their tabs exist, their dots stay off.
#pragma once

#include "game/ui/UIPageBase.hpp"

namespace game {

// The seven-day login gifts.
class WelfarePage7Days : public UIPageBase {};
// The continuous sign-in.
class WelfarePageSignIn : public UIPageBase {};
// The clear-stage rebate.
class WelfarePageLevel : public UIPageBase {
public:
    static bool CheckRedDot() { return false; }
};
// The video-ad welfare; its tab stays hidden.
class WelfarePageAd : public UIPageBase {
public:
    static bool CheckRedDot() { return false; }
};

}  // namespace game
