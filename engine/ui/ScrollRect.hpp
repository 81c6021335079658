// The scroll view: content moved inside a viewport by drags or by normalised position.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

// Callers set the content and, if they wish, a viewport, then read or set the position by axis. A
// drag runs from OnBeginDrag, which records the starting points, through OnDrag to OnEndDrag.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // OnDrag tests for Unrestricted, which lets content pass its ends; the other two are held to
    // the range 0 to 1.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    // Raised with the normalised position whenever the content moves.
    Event<Vector2> onValueChanged;

    // Null until content is set; the methods that move or measure content check for that first.
    RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(RectTransform* c) { m_Content = c; }
    // The viewport; the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* v) { m_Viewport = v; }
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool on) { m_Horizontal = on; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool on) { m_Vertical = on; }
    MovementType GetMovementType() const { return m_MovementType; }
    void SetMovementType(MovementType m) { m_MovementType = m; }
    Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }
    // Clears the velocity but neither moves the content nor ends a drag.
    void StopMovement() { m_Velocity = {}; }
    Vector2 ContentSize() const;
    // Measured in the viewport's own units, and zero when there is no viewport rectangle.
    Vector2 ViewportSize() const;

    // 0 is the left or bottom end, 1 the right or top end.
    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
    float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }
    bool IsDragging() const { return m_Dragging; }

    void OnInitializePotentialDrag(PointerEventData& e) override { m_Velocity = {}; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // After this OnDrag ignores movement until OnBeginDrag accepts a new drag.
    void OnEndDrag(PointerEventData& e) override { m_Dragging = false; }
    void OnScroll(PointerEventData& e) override;

private:
    Rect ContentBounds() const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    // Raises onValueChanged before returning, so listeners run inside the call that moved the
    // content.
    void MoveContentTo(Vector2 anchoredPosition);
    float CanvasScale() const;

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    Vector2 m_Velocity;
    bool m_Dragging = false;
    // Pointer and content positions at the start of the drag; they have meaning while m_Dragging
    // is true.
    Vector2 m_PointerStart;
    Vector2 m_ContentStart;
};

}  // namespace engine
