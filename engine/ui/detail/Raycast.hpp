// Internal to engine/ui: the hit test over every canvas's graphics.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
class GraphicRaycaster;
namespace detail {
// Appends the hits at `screenPoint` of the graphics `only` covers (all raycasters when null), sorted
// front first.
void RaycastGraphics(Vector2 screenPoint, const GraphicRaycaster* only, std::vector<RaycastResult>& out);
// Calls `fn` for every object of the loaded scenes that is active in the hierarchy, in draw order.
void ForEachActiveObject(const std::function<void(GameObject*)>& fn);
}  // namespace detail
}  // namespace engine
