// A hole in a dark overlay: the hole's image is fitted over a target rectangle, and a raycast filter
// on the overlay lets taps inside the hole through to what lies below.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// On the hole's image. While disabled there is no hole: the overlay covers everything.
class Cutout : public Component {
public:
    Image* graphic() const { return GetComponent<Image>(); }
    RectTransform* target() const { return m_Target.Get(); }
    // Places the hole over `target` (its rectangle in this object's parent space).
    void FitTo(RectTransform* target);
    // Follow a target that moves; off, the hole stays where the last fit put it.
    bool fitEveryFrame = false;

protected:
    void LateUpdate() override;

private:
    Ref<RectTransform> m_Target;
};

// On the overlay: while enabled, a tap inside an enabled hole is not the overlay's.
class CutoutRaycastFilter : public Component, public IRaycastFilter {
public:
    Ref<Cutout> cutout;
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

}  // namespace engine
