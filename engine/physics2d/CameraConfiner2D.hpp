// A follow camera kept inside a polygon: each late update it moves to the followed transform, then
// as far back as keeps its view (half extents around its centre) inside the polygon's bounds; where
// the view is wider than the bounds it stays at their centre. The bounds are cached until
// InvalidateCache, as a changed shape must say so.
#pragma once

#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics2d/Physics2D.hpp"

namespace engine {

class CameraConfiner2D : public Component {
public:
    CameraConfiner2D() = default;
    CameraConfiner2D(const CameraConfiner2D& other)
        : Component(other), follow(other.follow), halfExtents(other.halfExtents) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CameraConfiner2D>(*this); }

    PolygonCollider2D* boundingShape() const { return m_BoundingShape.Get(); }
    void SetBoundingShape(PolygonCollider2D* shape);
    // Drops the cached bounds; the next confinement reads the shape again.
    void InvalidateCache() { m_Cached.reset(); }
    bool HasCachedShape() const { return m_Cached.has_value(); }
    // Where a camera wanting to be at `desired` is allowed to be.
    Vector2 Confine(Vector2 desired);

    Ref<Transform> follow;
    Vector2 halfExtents{4.5f, 8};

protected:
    void LateUpdate() override;

private:
    Ref<PolygonCollider2D> m_BoundingShape;
    std::optional<Rect> m_Cached;
};

}  // namespace engine
