// The daily sign-in pages of the timed activities; here only their tab dots, whose rule comes with
// the pages' content.
#pragma once

#include "game/ui/UIPageBase.hpp"

namespace game {

class TA01SignInPage : public UIPageBase {
public:
    static bool CheckRedDot() { return false; }
};

class TA02SignInPage : public UIPageBase {
public:
    static bool CheckRedDot() { return false; }
};

class TA03SignInPage : public UIPageBase {
public:
    static bool CheckRedDot() { return false; }
};

class TA04SignInPage : public UIPageBase {
public:
    static bool CheckRedDot() { return false; }
};

}  // namespace game
