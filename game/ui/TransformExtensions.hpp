// Transform helpers: reset to identity, remove every child.
#pragma once

#include "engine/core/Transform.hpp"

namespace game {

class TransformExtensions {
public:
    // Local position 0, scale 1, rotation identity.
    static void Reset(engine::Transform* transform);
    // Destroys every child; the children leave at once so the count drops now, the objects die at frame end.
    static void RemoveChildren(engine::Transform* t);
};

}  // namespace game
