#include "engine/core/Transform.hpp"

namespace engine {

namespace {
Vector3 SafeDiv(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return y != 0 ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

// The parent's rectangle transform, without a cast: layout and placement read it at every level.
const RectTransform* ParentRect(const Transform& t) {
    const GameObject* p = t.GetGameObject()->Parent();
    return p ? p->GetRectTransform() : nullptr;
}
}  // namespace

Transform* Transform::Parent() const {
    auto* p = GetGameObject()->Parent();
    return p ? p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject()->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

Transform* Transform::GetChild(int i) const {
    auto* c = GetGameObject()->GetChild(i);
    return c ? c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    auto* g = GetGameObject()->Find(path);
    return g ? g->GetTransform() : nullptr;
}

Quaternion Transform::Rotation() const {
    auto* p = Parent();
    return p ? p->Rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(Quaternion world) {
    auto* p = Parent();
    m_LocalRotation = p ? p->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
    auto* p = Parent();
    return p ? Vector3::Scale(p->LossyScale(), m_LocalScale) : m_LocalScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return SafeDiv(Rotation().Inverse() * (world - Position()), LossyScale());
}

Vector3 Transform::Position() const {
    auto* p = Parent();
    return p ? p->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 world) {
    auto* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// ---- RectTransform ----

Rect RectTransform::GetRect() const {
    Vector2 parentSize{};
    if (const RectTransform* pr = ParentRect(*this)) parentSize = pr->GetRect().Size();
    Vector2 size = Vector2::Scale(parentSize, m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr{};
    if (const RectTransform* prt = ParentRect(*this)) pr = prt->GetRect();
    Vector2 a = m_AnchorMin + Vector2::Scale(m_AnchorMax - m_AnchorMin, m_Pivot);
    return pr.Min() + Vector2::Scale(pr.Size(), a);
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 p = AnchorReference() + m_AnchoredPosition;
    return {p.x, p.y, m_LocalZ};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    m_AnchoredPosition = Vector2{p.x, p.y} - AnchorReference();
    m_LocalZ = p.z;
}

// Raises dimensionsChanged when the size settings differ at the end of a change.
struct SizeWatch {
    explicit SizeWatch(RectTransform& r) : rect(r), sizeDelta(r.m_SizeDelta), min(r.m_AnchorMin), max(r.m_AnchorMax) {}
    ~SizeWatch() {
        bool same = rect.m_SizeDelta == sizeDelta && rect.m_AnchorMin == min && rect.m_AnchorMax == max;
        if (!same && rect.dimensionsChanged.HasListeners()) rect.dimensionsChanged.Invoke();
    }
    SizeWatch(const SizeWatch&) = delete;
    SizeWatch& operator=(const SizeWatch&) = delete;
    RectTransform& rect;
    Vector2 sizeDelta, min, max;
};

void RectTransform::SetAnchorMin(Vector2 v) {
    SizeWatch watch(*this);
    m_AnchorMin = v;
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SizeWatch watch(*this);
    m_AnchorMax = v;
}

void RectTransform::SetSizeDelta(Vector2 v) {
    SizeWatch watch(*this);
    m_SizeDelta = v;
}

void RectTransform::SetOffsetMin(Vector2 v) {
    SizeWatch watch(*this);
    Vector2 offsetMax = OffsetMax();
    m_SizeDelta = offsetMax - v;
    m_AnchoredPosition = v + Vector2::Scale(m_SizeDelta, m_Pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    SizeWatch watch(*this);
    Vector2 offsetMin = OffsetMin();
    m_SizeDelta = v - offsetMin;
    m_AnchoredPosition = offsetMin + Vector2::Scale(m_SizeDelta, m_Pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SizeWatch watch(*this);
    Vector2 parentSize{};
    if (const RectTransform* pr = ParentRect(*this)) parentSize = pr->GetRect().Size();
    if (axis == Axis::Horizontal) m_SizeDelta.x = size - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x);
    else m_SizeDelta.y = size - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y);
}

void RectTransform::StretchToParent() {
    SizeWatch watch(*this);
    m_AnchorMin = {0, 0};
    m_AnchorMax = {1, 1};
    m_SizeDelta = {0, 0};
    m_AnchoredPosition = {0, 0};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetRect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    Vector2 mn{c[0].x, c[0].y}, mx = mn;
    for (auto& v : c) {
        mn = {std::min(mn.x, v.x), std::min(mn.y, v.y)};
        mx = {std::max(mx.x, v.x), std::max(mx.y, v.y)};
    }
    return Rect::MinMax(mn, mx);
}

Rect RectTransform::RectIn(const Transform* other) const {
    auto c = GetWorldCorners();
    bool first = true;
    Vector2 mn{}, mx{};
    for (auto& w : c) {
        Vector3 l = other ? other->InverseTransformPoint(w) : w;
        if (first) {
            mn = mx = {l.x, l.y};
            first = false;
        }
        mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
        mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
    }
    return Rect::MinMax(mn, mx);
}

}  // namespace engine
