// The build's fixed settings.
#pragma once

namespace game {

struct GlobalDefine {
    // The "BT" server edition; off in this build, so every branch that needs it stays closed.
    static inline bool isBTServer = false;
};

}  // namespace game
