// Placement of game objects: Transform (position, rotation, scale) and RectTransform (anchored layout).
#pragma once

#include <array>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Transform : public Component {
public:
    virtual Vector3 LocalPosition() const { return m_LocalPosition; }
    virtual void SetLocalPosition(Vector3 p) { m_LocalPosition = p; }
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion q) { m_LocalRotation = q; }
    Vector3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { m_LocalRotation = Quaternion::Euler(e); }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s) { m_LocalScale = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 LossyScale() const;
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetLocalPosition(LocalPosition() + delta); }

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return GetGameObject()->ChildCount(); }
    Transform* GetChild(int i) const;
    Transform* Find(std::string_view path) const;

private:
    Vector3 m_LocalPosition{};
    Quaternion m_LocalRotation{};
    Vector3 m_LocalScale = Vector3::One();
};

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 v) { m_Pivot = v; }
    Vector2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { m_AnchoredPosition = v; }
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 OffsetMin() const { return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot); }
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const { return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2::One() - m_Pivot); }
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches to fill the parent.
    void StretchToParent();

    // The rectangle in local space, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // This rectangle in the local space of `other`.
    Rect RectIn(const Transform* other) const;
    // The world-space axis-aligned bounds of the corners.
    Rect WorldRect() const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    // Raised when this rectangle's own size settings (size delta, anchors) change; a parent's resize
    // is not seen.
    Event<> dimensionsChanged;

private:
    friend struct SizeWatch;
    Vector2 AnchorReference() const;
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{};
    Vector2 m_SizeDelta{100, 100};
    float m_LocalZ = 0;
};

}  // namespace engine
