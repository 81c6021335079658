// The advertising set-up hook, called once per run by the delayed services.
#pragma once

namespace game {

class AdSDK {
public:
    // Empty in this edition.
    static void Initialize() {}
};

}  // namespace game
