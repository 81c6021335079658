#include "engine/ui/Layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/detail/ComponentKind.hpp"

namespace engine {

namespace {
float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
template <class T>
T* Find(const RectTransform* rect) {
    return detail::FirstOfKind<T>(*rect->GetGameObject());
}
}  // namespace

// ---- LayoutUtility ----

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    float v = 0;
    if (auto* g = Find<LayoutGroup>(rect); g && g->Enabled()) v = g->MinSize(axis);
    if (auto* e = Find<LayoutElement>(rect); e && e->Enabled()) {
        float o = axis == 0 ? e->MinWidth() : e->MinHeight();
        if (o >= 0) v = o;
    }
    return v;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float v = 0;
    if (auto* g = Find<LayoutGroup>(rect); g && g->Enabled()) v = g->PreferredSize(axis);
    else if (auto* gr = Find<Graphic>(rect); gr && gr->Enabled()) v = At(gr->PreferredSize(), axis);
    if (auto* e = Find<LayoutElement>(rect); e && e->Enabled()) {
        float o = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
        if (o >= 0) v = o;
    }
    return std::max(GetMinSize(rect, axis), v);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    float v = 0;
    if (auto* g = Find<LayoutGroup>(rect); g && g->Enabled()) v = g->FlexibleSize(axis);
    if (auto* e = Find<LayoutElement>(rect); e && e->Enabled()) {
        float o = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
        if (o >= 0) v = o;
    }
    return v;
}

// ---- LayoutGroup ----

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* c : GetGameObject()->Children()) {
        if (!c->ActiveSelf() || c->IsPendingDestroy()) continue;
        auto* rt = c->GetRectTransform();
        if (!rt) continue;
        if (auto* e = detail::FirstOfKind<LayoutElement>(*c); e && e->Enabled() && e->IgnoreLayout()) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(m_Alignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    float available = At(GetRectTransform()->Size(), axis);
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    Vector2 sd = child->SizeDelta();
    AxisRef(sd, axis) = size;
    child->SetSizeDelta(sd);
    SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    float size = At(child->SizeDelta(), axis);
    Vector2 ap = child->AnchoredPosition();
    Vector2 pivot = child->Pivot();
    AxisRef(ap, axis) = axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y);
    child->SetAnchoredPosition(ap);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    m_TotalMin[axis] = min;
    m_TotalPreferred[axis] = preferred;
    m_TotalFlexible[axis] = flexible;
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    if (!m_Control[axis]) {
        min = preferred = At(child->Size(), axis);
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (m_Expand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    bool alongOther = m_Vertical ^ (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    auto children = LayoutChildren();
    for (RectTransform* c : children) {
        float mn, pr, fl;
        ChildSizes(c, axis, mn, pr, fl);
        if (alongOther) {
            totalMin = std::max(mn + padding, totalMin);
            totalPreferred = std::max(pr + padding, totalPreferred);
            totalFlexible = std::max(fl, totalFlexible);
        } else {
            totalMin += mn + m_Spacing;
            totalPreferred += pr + m_Spacing;
            totalFlexible += fl;
        }
    }
    if (!alongOther && !children.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    float size = At(GetRectTransform()->Size(), axis);
    float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    bool alongOther = m_Vertical ^ (axis == 1);
    float alignment = AlignmentOnAxis(axis);
    auto children = LayoutChildren();
    if (alongOther) {
        float inner = size - padding;
        for (RectTransform* c : children) {
            float mn, pr, fl;
            ChildSizes(c, axis, mn, pr, fl);
            float required = std::clamp(inner, mn, std::max(mn, fl > 0 ? size : pr));
            float start = StartOffset(axis, required);
            if (m_Control[axis]) SetChildAlongAxis(c, axis, start, required);
            else SetChildAlongAxis(c, axis, start + (required - At(c->Size(), axis)) * alignment);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexMultiplier = 0;
    float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        if (FlexibleSize(axis) == 0) pos = StartOffset(axis, PreferredSize(axis) - padding);
        else flexMultiplier = surplus / FlexibleSize(axis);
    }
    float lerp = 0;
    if (MinSize(axis) != PreferredSize(axis))
        lerp = Mathf::Clamp01((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)));
    for (RectTransform* c : children) {
        float mn, pr, fl;
        ChildSizes(c, axis, mn, pr, fl);
        float childSize = Mathf::Lerp(mn, pr, lerp) + fl * flexMultiplier;
        if (m_Control[axis]) SetChildAlongAxis(c, axis, pos, childSize);
        else SetChildAlongAxis(c, axis, pos + (childSize - At(c->Size(), axis)) * alignment);
        pos += childSize + m_Spacing;
    }
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int n = static_cast<int>(LayoutChildren().size());
    float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    float cell = At(m_CellSize, axis), spacing = At(m_Spacing, axis);
    int minCount, preferredCount;
    if (axis == 0) {
        if (m_Constraint == Constraint::FixedColumnCount) minCount = preferredCount = m_ConstraintCount;
        else if (m_Constraint == Constraint::FixedRowCount)
            minCount = preferredCount = (n + m_ConstraintCount - 1) / m_ConstraintCount;
        else {
            minCount = 1;
            preferredCount = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
    } else {
        if (m_Constraint == Constraint::FixedColumnCount) minCount = (n + m_ConstraintCount - 1) / m_ConstraintCount;
        else if (m_Constraint == Constraint::FixedRowCount) minCount = m_ConstraintCount;
        else {
            float width = GetRectTransform()->Size().x;
            int columns =
                std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + m_Spacing.x + 0.001f) /
                                                        (m_CellSize.x + m_Spacing.x))));
            minCount = (n + columns - 1) / columns;
        }
        preferredCount = minCount;
    }
    float mn = padding + (cell + spacing) * minCount - spacing;
    float pr = padding + (cell + spacing) * preferredCount - spacing;
    SetTotals(axis, mn, std::max(mn, pr), 0);
}

void GridLayoutGroup::SetLayout(int axis) {
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    // Sizes on the horizontal pass, positions once both axes are known.
    if (axis == 0) {
        for (RectTransform* c : children) SetChildAlongAxis(c, 0, 0, m_CellSize.x);
        return;
    }
    Vector2 size = GetRectTransform()->Size();
    int countX, countY;
    if (m_Constraint == Constraint::FixedColumnCount) {
        countX = m_ConstraintCount;
        countY = (n + countX - 1) / countX;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        countY = m_ConstraintCount;
        countX = (n + countY - 1) / countY;
    } else {
        countX = std::max(1, static_cast<int>(std::floor((size.x - Padding().Horizontal() + m_Spacing.x + 0.001f) /
                                                         (m_CellSize.x + m_Spacing.x))));
        countY = std::max(1, static_cast<int>(std::floor((size.y - Padding().Vertical() + m_Spacing.y + 0.001f) /
                                                         (m_CellSize.y + m_Spacing.y))));
    }
    int cornerX = static_cast<int>(m_StartCorner) % 2, cornerY = static_cast<int>(m_StartCorner) / 2;
    int perMain, actualX, actualY;
    if (m_StartAxis == Axis::Horizontal) {
        perMain = std::max(1, countX);
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = std::max(1, countY);
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMain - 1) / perMain);
    }
    Vector2 required{actualX * m_CellSize.x + (actualX - 1) * m_Spacing.x,
                     actualY * m_CellSize.y + (actualY - 1) * m_Spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px = m_StartAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int py = m_StartAxis == Axis::Horizontal ? i / perMain : i % perMain;
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0, start.x + (m_CellSize.x + m_Spacing.x) * px,
                          m_CellSize.x);
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1, start.y + (m_CellSize.y + m_Spacing.y) * py,
                          m_CellSize.y);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = m_Fit[axis];
    if (mode == FitMode::Unconstrained) return;
    auto* rt = GetRectTransform();
    if (!rt) return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// ---- LayoutRebuilder ----

namespace {
// Canvases are fitted as the walk meets them. Only objects with a layout group or fitter do any work
// in a rebuild, so they alone are kept; nothing below an object being destroyed takes part in layout.
void Walk(GameObject* g, bool fitCanvases, bool layouts, std::vector<GameObject*>* out) {
    if (!g->ActiveSelf()) return;
    layouts = layouts && !g->IsPendingDestroy();
    bool drives = false;
    for (const auto& c : g->Components()) {
        if (c->IsPendingDestroy()) continue;
        const unsigned kind = detail::KindBits<Canvas, LayoutGroup, ContentSizeFitter>(*c);
        if ((kind & 1u) != 0 && fitCanvases)
            if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas->Enabled()) canvas->UpdateRootRect();
        drives = drives || (kind & 6u) != 0;
    }
    if (layouts && drives) out->push_back(g);
    if (!fitCanvases && !layouts) return;
    for (int i = 0, n = g->ChildCount(); i < n; ++i) Walk(g->GetChild(i), fitCanvases, layouts, out);
}

void Rebuild(const std::vector<GameObject*>& objects) {
    for (int axis = 0; axis < 2; ++axis) {
        // Sizes are known bottom-up; they are applied top-down, each object sizing itself first.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            for (auto* g : (*it)->GetComponents<LayoutGroup>())
                if (g->Enabled()) g->CalculateLayoutInput(axis);
        for (GameObject* o : objects) {
            for (auto* f : o->GetComponents<ContentSizeFitter>())
                if (f->Enabled()) f->SetLayout(axis);
            for (auto* g : o->GetComponents<LayoutGroup>())
                if (g->Enabled()) g->SetLayout(axis);
        }
    }
}
}  // namespace

void detail::WalkInterface(bool fitCanvases, std::vector<GameObject*>* layoutObjects) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* g : s->GetRootGameObjects()) Walk(g, fitCanvases, layoutObjects != nullptr, layoutObjects);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    std::vector<GameObject*> objects;
    Walk(rect->GetGameObject(), false, true, &objects);
    Rebuild(objects);
}

void LayoutRebuilder::RebuildAll() {
    std::vector<GameObject*> objects;
    detail::WalkInterface(false, &objects);
    Rebuild(objects);
}

void detail::RefreshCanvasesAndLayouts() {
    std::vector<GameObject*> objects;
    detail::WalkInterface(true, &objects);
    Rebuild(objects);
}

}  // namespace engine
