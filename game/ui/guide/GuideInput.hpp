// Input blocked while a guide step waits: invisible, without a hint, for the life of the guard, so a
// step stopped mid-wait releases it too.
#pragma once

#include "game/ui/UIBlocker.hpp"

namespace game {

class GuideInputBlock {
public:
    static constexpr float TIMEOUT = 1.0f;  // real seconds before the blocker shows its spinner
    GuideInputBlock() { UIBlocker::Active({}, 0, TIMEOUT); }
    ~GuideInputBlock() { UIBlocker::Deactive(); }
    GuideInputBlock(const GuideInputBlock&) = delete;
    GuideInputBlock& operator=(const GuideInputBlock&) = delete;
};

}  // namespace game
