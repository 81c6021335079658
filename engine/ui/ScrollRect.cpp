/*
 * Converts between the content's anchored position and a normalised position per axis, and moves
 * the content for drags and the wheel. Positions are worked out from the current rectangles
 * instead of being stored, and movements here end in MoveContentTo, which raises onValueChanged
 * when the position differs.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/ui/Canvas.hpp"

namespace engine {

namespace {
float ScrollRectAt(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::Viewport() const { return m_Viewport ? m_Viewport.Get() : GetRectTransform(); }

Vector2 ScrollRect::ContentSize() const { return m_Content ? m_Content->Size() : Vector2{}; }
Vector2 ScrollRect::ViewportSize() const { return Viewport() ? Viewport()->Size() : Vector2{}; }

Rect ScrollRect::ContentBounds() const {
    RectTransform* v = Viewport();
    return m_Content && v ? m_Content->RectIn(v) : Rect{};
}

// With content 1000 high, a view of 300 and the view's bottom at 0, a content bottom at -700 gives
// 700 / 700 = 1, the top end.
float ScrollRect::NormalizedOnAxis(int axis) const {
    RectTransform* v = Viewport();
    if (!m_Content || !v) return 0;
    Rect content = ContentBounds(), view = v->GetRect();
    float contentSize = ScrollRectAt(content.Size(), axis), viewSize = ScrollRectAt(view.Size(), axis);
    float viewMin = ScrollRectAt(view.Min(), axis), contentMin = ScrollRectAt(content.Min(), axis);
    // No hidden length means no ratio to take, so the result is one of the two ends.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// The inverse of NormalizedOnAxis: with 700 hidden and the view's bottom at 0, a value of 0.5 puts
// the content's bottom at -350. The value is not clamped here; OnDrag clamps before calling.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* v = Viewport();
    if (!m_Content || !v) return;
    Rect content = ContentBounds(), view = v->GetRect();
    float hidden = ScrollRectAt(content.Size(), axis) - ScrollRectAt(view.Size(), axis);
    float targetMin = ScrollRectAt(view.Min(), axis) - value * hidden;
    // Content bounds are in viewport units; the content moves in its parent's units.
    float scale = ScrollRectAt(Vector2(m_Content->LossyScale()), axis) / ScrollRectAt(Vector2(v->LossyScale()), axis);
    float delta = (targetMin - ScrollRectAt(content.Min(), axis)) / (scale != 0 ? scale : 1);
    Vector2 pos = m_Content->AnchoredPosition();
    (axis == 0 ? pos.x : pos.y) += delta;
    MoveContentTo(pos);
}

// The axes are set one after the other, so listeners may hear two events.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

void ScrollRect::MoveContentTo(Vector2 anchoredPosition) {
    // Stops an event for a move that changes nothing.
    if (!m_Content || m_Content->AnchoredPosition() == anchoredPosition) return;
    m_Content->SetAnchoredPosition(anchoredPosition);
    onValueChanged.Invoke(NormalizedPosition());
}

// Pointer movement is divided by this, so it must be above zero; without a usable canvas scale it
// is 1.
float ScrollRect::CanvasScale() const {
    auto* canvas = GetComponentInParent<Canvas>();
    float s = canvas ? canvas->ScaleFactor() : 1;
    return s > 0 ? s : 1;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !m_Content) return;
    m_Dragging = true;
    m_PointerStart = e.position;
    m_ContentStart = m_Content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging || !m_Content) return;
    // Measured from the start of the drag instead of the last step, so rounding does not build up
    // and a pointer that overshot an end must come back before the content follows.
    Vector2 delta = (e.position - m_PointerStart) / CanvasScale();
    Vector2 pos = m_ContentStart;
    if (m_Horizontal) pos.x += delta.x;
    if (m_Vertical) pos.y += delta.y;
    MoveContentTo(pos);
    if (m_MovementType == MovementType::Unrestricted) return;
    // Headless there is no elastic overshoot to watch: both modes stop at the ends.
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? m_Horizontal : m_Vertical)) continue;
        float n = NormalizedOnAxis(axis);
        if (n < 0 || n > 1) SetNormalizedOnAxis(Mathf::Clamp01(n), axis);
    }
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!m_Content) return;
    Vector2 pos = m_Content->AnchoredPosition();
    if (m_Vertical) pos.y -= e.delta.y;
    else if (m_Horizontal) pos.x += e.delta.y;
    MoveContentTo(pos);
}

}  // namespace engine
