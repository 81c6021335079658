// The object trees of the login screen's account sub-panels: the login ways, the account login,
// registration and password reset, with their buttons bound. The login screen's layout puts them
// under its sub-panel controller.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

// Adds the four sub-panels, inactive, as children of `controller`.
void BuildLoginSubPanels(engine::GameObject* controller);

}  // namespace game
