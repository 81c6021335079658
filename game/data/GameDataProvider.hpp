// A scene component through which scene content binds to the current player's public values.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"

namespace game {

class GameDataProvider : public engine::Component {
public:
    // The current player's name; empty before the first load.
    std::string username() const;
};

}  // namespace game
