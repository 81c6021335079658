/*
 * Finds the box around a mesh's vertices, as centre and full size; an empty mesh gives a zero box.
 */
#include "engine/ui/CanvasRenderer.hpp"

#include <algorithm>

namespace engine {

Bounds Mesh::GetBounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
