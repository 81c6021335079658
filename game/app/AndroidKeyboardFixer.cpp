#include "game/app/AndroidKeyboardFixer.hpp"

namespace game {

std::vector<engine::Ref<engine::GameObject>> AndroidKeyboardFixer::ignoreHideKeyboardObjects;

}  // namespace game
