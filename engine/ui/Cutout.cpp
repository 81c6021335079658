/*
 * Lays this object's rectangle over a target and rejects raycasts that land inside it.
 */
#include "engine/ui/Cutout.hpp"

namespace engine {

void Cutout::FitTo(RectTransform* target) {
    // Stored before the early return, so LateUpdate can retry once there is a parent rectangle.
    m_Target = target;
    RectTransform* self = GetRectTransform();
    auto* parent = self ? dynamic_cast<RectTransform*>(self->Parent()) : nullptr;
    if (!target || !parent) return;
    Rect r = target->RectIn(parent);
    Rect pr = parent->GetRect();
    self->SetAnchorMin({0.5f, 0.5f});
    self->SetAnchorMax({0.5f, 0.5f});
    self->SetPivot({0.5f, 0.5f});
    self->SetSizeDelta(r.Size());
    // Anchors and pivot are centred, so the position is the offset between the two centres.
    self->SetAnchoredPosition(r.Center() - pr.Center());
}

void Cutout::LateUpdate() {
    if (fitEveryFrame && m_Target) FitTo(m_Target.Get());
}

bool CutoutRaycastFilter::IsRaycastLocationValid(Vector2 screenPoint) const {
    const Cutout* hole = cutout.Get();
    if (!hole || !hole->IsActiveAndEnabled()) return true;
    return !ScreenRectOf(hole->GetRectTransform()).Contains(screenPoint);
}

}  // namespace engine
