// The store's confirm box: true once the player confirmed and the box closed.
#pragma once

#include <string>

#include "engine/async/Task.hpp"

namespace game {

engine::Task<bool> StoreConfirmAsync(std::string title, std::string content);

}  // namespace game
