// Keeps the game's buttons and fields usable while the Android keyboard shows its input dialog.
#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"

namespace game {

class AndroidKeyboardFixer : public engine::Component {
public:
    // Objects whose touch must not close the keyboard; kept by the areas that register themselves.
    static std::vector<engine::Ref<engine::GameObject>> ignoreHideKeyboardObjects;
};

}  // namespace game
