/*
 * Shows a long list or grid with few cells by giving objects just to the lines inside the
 * viewport. SetItemCount sizes the scroll content and rebinds; after that, scroll events and
 * LateUpdate both lead to UpdateCells, which asks VisibleRange for the item indices, moves cells
 * outside them to a pool and fills the gaps from that pool or the factory. The scroll position is
 * read back from the content's rectangle each time, so no separate copy can drift from it. Item
 * count, cell size, spacing and padding feed both the content length and the cell positions, and
 * the two must agree.
 */
#include "engine/ui/RecyclingView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void RecyclingListView::Start() { Subscribe(); }

// Can be called repeatedly: once the scroll view is found it returns early, so just one listener
// is added. SetItemCount and JumpTo call it too because they may run before Start.
void RecyclingListView::Subscribe() {
    if (m_Scroll) return;
    m_Scroll = GetComponent<ScrollRect>();
    if (!m_Scroll) return;
    m_ScrollChanged = m_Scroll->onValueChanged.AddListener([this](Vector2) { UpdateCells(false); });
}

// The listener captures this, so it must be removed before the component goes away.
void RecyclingListView::OnDestroy() { m_ScrollChanged.Dispose(); }

// Distance from the start of one line to the start of the next.
float RecyclingListView::Stride() const { return AxisOf(m_CellSize, Axis()) + AxisOf(m_Spacing, Axis()); }

float RecyclingListView::ContentLength() const {
    // Rounds up so that a partly filled last line counts: 9 items at 2 per line give 5 lines.
    int lines = (m_Count + m_PerLine - 1) / m_PerLine;
    float pad = static_cast<float>(Axis() == 1 ? m_Padding.Vertical() : m_Padding.Horizontal());
    // The last line has no spacing after it: 5 lines of 100 with spacing 10 take 5 * 110 - 10 =
    // 540, plus padding.
    return pad + (lines > 0 ? lines * Stride() - AxisOf(m_Spacing, Axis()) : 0);
}

float RecyclingListView::ViewLength() const {
    ScrollRect* s = m_Scroll.Get();
    return s ? AxisOf(s->ViewportSize(), Axis()) : 0;
}

// How far the content has moved past the start of the viewport (top, or left).
float RecyclingListView::ScrollOffset() const {
    ScrollRect* s = m_Scroll.Get();
    if (!s || !s->Content()) return 0;
    Rect content = s->Content()->RectIn(s->Viewport()), view = s->Viewport()->GetRect();
    // Y grows upwards, so the vertical offset compares top edges: a content top 250 above the
    // viewport top means 250 has been scrolled past.
    if (Axis() == 1) return (content.y + content.height) - (view.y + view.height);
    return view.x - content.x;
}

void RecyclingListView::LayoutContent() {
    ScrollRect* s = m_Scroll.Get();
    RectTransform* content = s ? s->Content() : nullptr;
    if (!content) return;
    // The content hangs from the start of the viewport and grows along the scroll direction.
    Vector2 pos = content->AnchoredPosition();
    if (Axis() == 1) {
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, ContentLength()});
        content->SetAnchoredPosition({0, pos.y});
    } else {
        content->SetAnchorMin({0, 0});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({ContentLength(), 0});
        content->SetAnchoredPosition({pos.x, 0});
    }
    // Keep the position inside the new length.
    float maxOffset = std::max(0.0f, ContentLength() - ViewLength());
    // ScrollOffset is measured after the new anchors, pivot and size are in place, because those
    // change where the content's edges lie. A list that shrank is pulled back to its new end.
    float offset = std::clamp(ScrollOffset(), 0.0f, maxOffset);
    Vector2 p = content->AnchoredPosition();
    if (Axis() == 1) p.y = offset;
    else p.x = -offset;
    content->SetAnchoredPosition(p);
}

void RecyclingListView::SetItemCount(int count) {
    Subscribe();
    m_Count = std::max(0, count);
    LayoutContent();
    UpdateCells(true);
}

void RecyclingListView::RefreshCells() { UpdateCells(true); }

// With a stride of 110, no padding, offset 250 and a view of 300, first is floor(2.27) = 2 and
// last is ceil(5.0) - 1 = 4, so a line that starts exactly at the far edge is left out. At 2 per
// line and 9 items, that gives items 4 to 8.
std::pair<int, int> RecyclingListView::VisibleRange() const {
    if (m_Count == 0 || !m_Scroll || !(Stride() > 0)) return {-1, -1};
    float start = static_cast<float>(Axis() == 1 ? m_Padding.top : m_Padding.left);
    float offset = ScrollOffset() - start;
    int lines = (m_Count + m_PerLine - 1) / m_PerLine;
    int first = static_cast<int>(std::floor(offset / Stride()));
    // A line is visible while any part of its cell is inside the viewport.
    int last = static_cast<int>(std::ceil((offset + ViewLength()) / Stride())) - 1;
    first = std::clamp(first, 0, lines - 1);
    last = std::clamp(last, 0, lines - 1);
    if (last < first) return {-1, -1};
    return {first * m_PerLine, std::min(m_Count - 1, (last + 1) * m_PerLine - 1)};
}

GameObject* RecyclingListView::CellAt(int index) const {
    auto it = m_Cells.find(index);
    return it == m_Cells.end() ? nullptr : it->second.Get();
}

void RecyclingListView::PlaceCell(GameObject* cell, int index) const {
    auto* rt = cell->GetRectTransform();
    if (!rt) return;
    int line = index / m_PerLine, across = index % m_PerLine;
    Vector2 size = m_CellSize, pivot = rt->Pivot();
    float along = static_cast<float>(Axis() == 1 ? m_Padding.top : m_Padding.left) + line * Stride();
    float side = static_cast<float>(Axis() == 1 ? m_Padding.left : m_Padding.top) +
                 across * (AxisOf(m_CellSize, 1 - Axis()) + AxisOf(m_Spacing, 1 - Axis()));
    float x = Axis() == 1 ? side : along, y = Axis() == 1 ? along : side;
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({x + size.x * pivot.x, -y - size.y * (1 - pivot.y)});
}

// Cells already in range keep their binding unless rebindAll is set; newly assigned ones are bound
// in either case.
void RecyclingListView::UpdateCells(bool rebindAll) {
    ScrollRect* s = m_Scroll.Get();
    if (!s || !s->Content()) return;
    auto [first, last] = VisibleRange();
    // Cells that left the view go back to the pool.
    for (auto it = m_Cells.begin(); it != m_Cells.end();) {
        if (!it->second) {
            it = m_Cells.erase(it);
            continue;
        }
        // An empty range is (-1, -1), which puts every index above last and so returns all cells
        // to the pool.
        if (it->first < first || it->first > last) {
            it->second->SetActive(false);
            m_Pool.push_back(it->second);
            it = m_Cells.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(m_Pool, [](const Ref<GameObject>& g) { return !g; });
    if (first < 0) return;
    for (int i = first; i <= last; ++i) {
        bool fresh = false;
        GameObject* cell = CellAt(i);
        if (!cell) {
            if (!m_Pool.empty()) {
                cell = m_Pool.back().Get();
                m_Pool.pop_back();
            } else if (m_Factory) {
                cell = m_Factory(s->Content()->GetGameObject());
            }
            // Reached with no factory set, or when the factory returns null. The remaining indices
            // stay without cells until a later update tries again.
            if (!cell) {
                Log::Error("RecyclingListView has no cell factory");
                return;
            }
            m_Cells[i] = cell;
            fresh = true;
        }
        // Kept cells are placed again as well, so a changed size or spacing reaches them.
        PlaceCell(cell, i);
        if (!cell->ActiveSelf()) cell->SetActive(true);
        if ((fresh || rebindAll) && m_Bind) m_Bind(i, cell);
    }
}

void RecyclingListView::JumpTo(int index, Alignment alignment) {
    Subscribe();
    ScrollRect* s = m_Scroll.Get();
    if (!s || m_Count == 0) return;
    index = std::clamp(index, 0, m_Count - 1);
    float cell = AxisOf(m_CellSize, Axis());
    float start = static_cast<float>(Axis() == 1 ? m_Padding.top : m_Padding.left) + (index / m_PerLine) * Stride();
    float view = ViewLength();
    // For item 10 with stride 110, cell 100 and view 300, Start gives 1100, Center 1000 and End
    // 900.
    float offset = alignment == Alignment::Start    ? start
                   : alignment == Alignment::Center ? start + cell / 2 - view / 2
                                                    : start + cell - view;
    float hidden = ContentLength() - view;
    // Content that fits has nowhere to scroll, and this also keeps hidden from being a zero
    // divisor below.
    if (hidden <= 0) return;
    offset = std::clamp(offset, 0.0f, hidden);
    // Vertical normalised position is 1 at the top, while offset counts down from the top, hence
    // the inversion.
    if (Axis() == 1) s->SetVerticalNormalizedPosition(1 - offset / hidden);
    else s->SetHorizontalNormalizedPosition(offset / hidden);
    s->StopMovement();
    // Setting the position raises no event when the content is already there, so the cells are
    // brought up to date here.
    UpdateCells(false);
}

}  // namespace engine
