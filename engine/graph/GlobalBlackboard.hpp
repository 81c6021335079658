// Blackboards shared by every graph of the process, found by name: a graph's tasks and the game's
// own code meet on their variables (the novice guide's "Global").
#pragma once

#include <string>

#include "engine/graph/Blackboard.hpp"

namespace engine {

class GlobalBlackboard {
public:
    // The board of that name, made on first use; Engine::Reset drops them all.
    static Blackboard& Find(const std::string& name);
};

}  // namespace engine
