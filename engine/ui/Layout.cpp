/*
 * Computes the sizes that groups and fitters ask for and places children accordingly, horizontal
 * axis first, then vertical. On each axis the totals are gathered from the deepest objects upward,
 * then rectangles are set from the top down. Groups and fitters register themselves on
 * construction; the registered components that are active in loaded scenes are sorted into tree
 * order and cached until the tree changes. RefreshCanvasesAndLayouts fits the canvases, then
 * compares everything a rebuild would read with what the last one left, and skips the rebuild when
 * that state is known to be stable.
 */
#include "engine/ui/Layout.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <typeinfo>

#include "engine/core/Scene.hpp"
#include "engine/core/detail/SceneState.hpp"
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
    // The element overrides the group when its value is 0 or more; a negative value means not set.
    // With a group minimum of 80, an element value of 0 gives 0 and -1 leaves 80.
    if (auto* e = Find<LayoutElement>(rect); e && e->Enabled()) {
        float o = axis == 0 ? e->MinWidth() : e->MinHeight();
        if (o >= 0) v = o;
    }
    return v;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float v = 0;
    // A graphic's own size counts only without an enabled group, so a background image does not
    // decide the size of a panel that lays out children.
    if (auto* g = Find<LayoutGroup>(rect); g && g->Enabled()) v = g->PreferredSize(axis);
    else if (auto* gr = Find<Graphic>(rect); gr && gr->Enabled()) v = At(gr->PreferredSize(), axis);
    if (auto* e = Find<LayoutElement>(rect); e && e->Enabled()) {
        float o = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
        if (o >= 0) v = o;
    }
    // Preferred never falls below the minimum: minimum 100 and preferred 60 give 100. The
    // interpolation in SetLayout relies on this order.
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
        // Skipped children take no slot and no spacing, so the rest close up.
        if (!c->ActiveSelf() || c->IsPendingDestroy()) continue;
        auto* rt = c->GetRectTransform();
        if (!rt) continue;
        if (auto* e = detail::FirstOfKind<LayoutElement>(*c); e && e->Enabled() && e->IgnoreLayout()) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Alignments are numbered row by row, three to a row: 5 gives 1 across, the right edge, and
    // 0.5 down, the middle.
    int a = static_cast<int>(m_Alignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    float available = At(GetRectTransform()->Size(), axis);
    // In a width of 200 with 10 of padding on each side, content of 100 leaves a surplus of 80, so
    // centred content starts at 10 + 40 = 50. Content too large makes the surplus negative and,
    // when centred, sticks out equally on both sides of the padded area.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // With both anchors at the parent's top left corner, the size delta is the size itself. The
    // other axis keeps its delta, to be settled in its own pass.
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
    // Positions count from the top left, while anchored y grows upward and refers to the pivot.
    // Position 10 with size 40 and a central pivot gives 30 on x and -30 on y.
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
        // A child the group does not control keeps its present size as both minimum and preferred.
        min = preferred = At(child->Size(), axis);
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expanding gives at least one share of the spare room. For an uncontrolled child only the
    // slot grows, and the child is aligned inside it.
    if (m_Expand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    // True when the axis crosses the direction of the group: horizontal for a vertical group,
    // vertical for a horizontal one.
    bool alongOther = m_Vertical ^ (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    auto children = LayoutChildren();
    for (RectTransform* c : children) {
        float mn, pr, fl;
        ChildSizes(c, axis, mn, pr, fl);
        // Across the group the largest child decides, along it the sizes add up. Children of 30
        // and 50 with padding 20 in all and spacing 10 need 70 across and 110 along.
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
    // The loop added a spacing after every child, and the last has no neighbour to be kept apart
    // from.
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
            // The child gets the inner room, but not less than its minimum, nor more than its
            // preferred size unless it is flexible. With 180 inside, minimum 50 and preferred 100,
            // it gets 100, or 180 when flexible. The inner max keeps the upper bound from falling
            // below the lower one, which std::clamp requires.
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
        // If no child can grow, the whole block is aligned in the spare room. Otherwise the shares
        // use it up: 100 spare over 2 shares adds 50 per share, and the block starts at the
        // padding.
        if (FlexibleSize(axis) == 0) pos = StartOffset(axis, PreferredSize(axis) - padding);
        else flexMultiplier = surplus / FlexibleSize(axis);
    }
    float lerp = 0;
    // Between minimum and preferred all children shrink in step: totals of 100 and 200 in a size
    // of 150 give 0.5, so a child of 40 to 80 gets 60. Equal totals are left out, as they would
    // divide by zero.
    if (MinSize(axis) != PreferredSize(axis))
        lerp = Mathf::Clamp01((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)));
    for (RectTransform* c : children) {
        float mn, pr, fl;
        ChildSizes(c, axis, mn, pr, fl);
        float childSize = Mathf::Lerp(mn, pr, lerp) + fl * flexMultiplier;
        if (m_Control[axis]) SetChildAlongAxis(c, axis, pos, childSize);
        else SetChildAlongAxis(c, axis, pos + (childSize - At(c->Size(), axis)) * alignment);
        // Advances by the slot, not by the child's own size, so an uncontrolled child cannot shift
        // the ones after it.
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
        // The division for the other count rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3
        // rows. The constraint count is a divisor here, so it must not be 0.
        if (m_Constraint == Constraint::FixedColumnCount) minCount = preferredCount = m_ConstraintCount;
        else if (m_Constraint == Constraint::FixedRowCount)
            minCount = preferredCount = (n + m_ConstraintCount - 1) / m_ConstraintCount;
        else {
            minCount = 1;
            // Without a constraint the preferred shape is close to a square: 10 children ask for 4
            // columns.
            preferredCount = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
    } else {
        if (m_Constraint == Constraint::FixedColumnCount) minCount = (n + m_ConstraintCount - 1) / m_ConstraintCount;
        else if (m_Constraint == Constraint::FixedRowCount) minCount = m_ConstraintCount;
        else {
            // The width is read on the vertical pass, after the horizontal pass has settled it;
            // the number of rows follows from how many columns fit.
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
    // With no constraint and no children the preferred column count is 0, which would give less
    // than the minimum for one column.
    SetTotals(axis, mn, std::max(mn, pr), 0);
}

void GridLayoutGroup::SetLayout(int axis) {
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    // Sizes on the horizontal pass, positions once both axes are known.
    if (axis == 0) {
        // The position 0 is provisional; the vertical pass sets both coordinates of each child.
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
    // The low bit of the corner picks right over left, the next one bottom over top, so 3 is the
    // bottom right.
    int cornerX = static_cast<int>(m_StartCorner) % 2, cornerY = static_cast<int>(m_StartCorner) / 2;
    int perMain, actualX, actualY;
    if (m_StartAxis == Axis::Horizontal) {
        perMain = std::max(1, countX);
        // Counts only columns in use, so alignment works on the visible block: 2 children where 4
        // columns fit make a block 2 wide and 1 high.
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
        // With 3 cells to a line, child 4 falls in column 1 of row 1, counting from 0; for a
        // vertical start axis the two results change places.
        int px = m_StartAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int py = m_StartAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrors the index inside the used block: of 3 columns, the first child goes to column 2.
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
    // An unconstrained axis keeps the size that a parent group or the anchors gave it.
    if (mode == FitMode::Unconstrained) return;
    auto* rt = GetRectTransform();
    if (!rt) return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// ---- LayoutGroup and ContentSizeFitter registration ----

LayoutGroup::LayoutGroup() { detail::AddInterfaceComponent(this); }
// Leaving the list here keeps the raw pointers held by the registry from outliving the component.
LayoutGroup::~LayoutGroup() { detail::RemoveInterfaceComponent(this); }
ContentSizeFitter::ContentSizeFitter() { detail::AddInterfaceComponent(this); }
ContentSizeFitter::~ContentSizeFitter() { detail::RemoveInterfaceComponent(this); }

// ---- LayoutRebuilder ----

namespace {
// Never destroyed: components of scenes torn down at exit still leave it.
std::vector<Component*>& InterfaceComponents() {
    static auto* all = new std::vector<Component*>;
    return *all;
}

// Only objects with a layout group or fitter do any work in a rebuild, so they alone are kept;
// nothing below an object being destroyed takes part in layout.
void Walk(GameObject* g, bool layouts, std::vector<GameObject*>* out) {
    if (!g->ActiveSelf()) return;
    // Returning at an object being destroyed drops its whole subtree as well.
    layouts = layouts && !g->IsPendingDestroy();
    if (!layouts) return;
    for (const auto& c : g->Components())
        if (!c->IsPendingDestroy() && detail::IsAnyKind<LayoutGroup, ContentSizeFitter>(*c)) {
            // Added before its children are visited, so parents come first, the order Rebuild
            // expects; the break keeps an object with several such components to one entry.
            out->push_back(g);
            break;
        }
    for (int i = 0, n = g->ChildCount(); i < n; ++i) Walk(g->GetChild(i), layouts, out);
}

// Where a walk of the loaded scenes through active objects meets an object: its scene's place among
// them, then its sibling index at every level from the root down.
struct Reached {
    std::vector<int> order;
    GameObject* object;
    bool layouts;  // no object on the way is being destroyed
    Component* component;
    // Vectors compare element by element and a prefix is smaller, so a parent at 1, 0 comes before
    // its child at 1, 0, 2, and siblings follow their index.
    bool operator<(const Reached& o) const { return order < o.order; }
};

std::optional<Reached> Reach(Component* c, const std::vector<Scene*>& scenes) {
    GameObject* g = c->GetGameObject();
    if (!g) return std::nullopt;
    Reached r{{}, g, true, c};
    GameObject* root = g;
    for (GameObject* o = g; o; o = o->Parent()) {
        // One inactive ancestor is enough to hide the component.
        if (!o->ActiveSelf()) return std::nullopt;
        r.layouts = r.layouts && !o->IsPendingDestroy();
        r.order.push_back(o->SiblingIndex());
        root = o;
    }
    auto scene = std::find(scenes.begin(), scenes.end(), root->GetScene());
    if (scene == scenes.end()) return std::nullopt;
    // The path is gathered from the object up, so the scene comes last and the reversal puts it
    // first. The third child of the first root in the second scene collects 2, 0, 1 and ends as 1,
    // 0, 2.
    r.order.push_back(static_cast<int>(scene - scenes.begin()));
    std::reverse(r.order.begin(), r.order.end());
    return r;
}

// The registered components the walk of the loaded scenes would meet, in its order. It follows from
// the tree alone, so it is kept while the tree stands.
struct ReachedCache {
    std::vector<Reached> reached;
    std::uint64_t epoch = 0;
    // Tells an empty cache from one filled at epoch 0.
    bool kept = false;
};
ReachedCache& Cache() {
    static ReachedCache cache;
    return cache;
}

const std::vector<Reached>& ReachedInterface() {
    ReachedCache& cache = Cache();
    // While the epoch stands, neither the search nor the sort is repeated. Callers get a reference
    // to the cache itself, whose contents are replaced at the next refill.
    if (cache.kept && cache.epoch == detail::s_TreeEpoch) return cache.reached;
    const std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    cache.reached.clear();
    for (Component* c : InterfaceComponents()) {
        if (c->IsPendingDestroy()) continue;
        if (auto r = Reach(c, scenes)) cache.reached.push_back(std::move(*r));
    }
    // Components of one object have equal paths, so they end up side by side in the order they
    // were registered; LayoutObjects depends on that.
    std::stable_sort(cache.reached.begin(), cache.reached.end());
    cache.epoch = detail::s_TreeEpoch;
    cache.kept = true;
    return cache.reached;
}

void Fit(const std::vector<Reached>& reached) {
    // Runs ahead of layout in RefreshCanvasesAndLayouts, so that groups read canvas rectangles
    // already brought up to date.
    for (const Reached& r : reached)
        if (detail::IsAnyKind<Canvas>(*r.component))
            if (auto* canvas = static_cast<Canvas*>(r.component); canvas->Enabled()) canvas->UpdateRootRect();
}

std::vector<GameObject*> LayoutObjects(const std::vector<Reached>& reached) {
    std::vector<GameObject*> out;
    // Comparing with the last entry is enough to avoid duplicates, because the sort has put
    // components of one object together.
    for (const Reached& r : reached)
        if (r.layouts && detail::IsAnyKind<LayoutGroup, ContentSizeFitter>(*r.component) &&
            (out.empty() || out.back() != r.object))
            out.push_back(r.object);
    return out;
}

}  // namespace

// Everything a rebuild of the layout objects reads, as plain words: their own rectangles and layout
// components, and each child's placement, activity and layout sizes. A rebuild is a function of these
// alone, so when they are as the last rebuild left them, another one would change nothing.
struct LayoutInputs {
    std::vector<std::uint64_t> words;

    void Add(std::uint64_t w) { words.push_back(w); }
    // Compares bit patterns, not values: 0 and -0 count as a change, which costs a rebuild at
    // most, while an unchanged NaN counts as equal.
    void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const RectOffset& p) {
        // Each offset goes through a 32-bit unsigned type first; otherwise the sign bits of a
        // negative right value would overwrite the left one in the upper half.
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.left)) << 32 |
            static_cast<std::uint32_t>(p.right));
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.top)) << 32 |
            static_cast<std::uint32_t>(p.bottom));
    }
    // A child's size follows from these and its parent's size, which is read once.
    void Add(const RectTransform* rt) {
        if (!rt) return Add(std::uint64_t{0});
        Add(rt->AnchorMin());
        Add(rt->AnchorMax());
        Add(rt->Pivot());
        Add(rt->AnchoredPosition());
        Add(rt->SizeDelta());
    }
    // The layout components of an object with their settings and results.
    void AddComponents(const GameObject& g) {
        for (const auto& c : g.Components()) {
            // The bits follow the order of the template arguments: group 1, fitter 2, element 4,
            // graphic 8, grid 16. A grid has both 1 and 16 set.
            const unsigned kind =
                detail::KindBits<LayoutGroup, ContentSizeFitter, LayoutElement, Graphic, GridLayoutGroup>(*c);
            if (kind == 0) continue;
            const Component& component = *c;
            // The address of the type's description stands for the type, so replacing one kind of
            // component with another is noticed even if the settings match.
            Add(reinterpret_cast<std::uintptr_t>(&typeid(component)));
            Add(std::uint64_t{c->IsPendingDestroy()} << 1 | std::uint64_t{c->Enabled()});
            if (kind & 1u) AddGroup(static_cast<const LayoutGroup&>(*c), (kind & 16u) != 0);
            if (kind & 2u) {
                const auto& f = static_cast<const ContentSizeFitter&>(*c);
                Add(static_cast<std::uint64_t>(f.m_Fit[0]) << 8 | static_cast<std::uint64_t>(f.m_Fit[1]));
            }
            if (kind & 4u) {
                const auto& e = static_cast<const LayoutElement&>(*c);
                Add(std::uint64_t{e.m_Ignore});
                Add(e.m_Min);
                Add(e.m_Preferred);
                Add(e.m_Flexible);
            }
            // Takes the result instead of the graphic's settings, so whatever alters its preferred
            // size shows up here.
            if (kind & 8u) Add(static_cast<const Graphic&>(*c).PreferredSize());
        }
    }
    void AddGroup(const LayoutGroup& g, bool grid) {
        Add(g.m_Padding);
        Add(static_cast<std::uint64_t>(g.m_Alignment));
        // The totals are results, yet a parent reads those of its child groups, so a change in
        // them matters to the next rebuild.
        for (int axis = 0; axis < 2; ++axis) {
            Add(g.m_TotalMin[axis]);
            Add(g.m_TotalPreferred[axis]);
            Add(g.m_TotalFlexible[axis]);
        }
        if (grid) {
            const auto& cells = static_cast<const GridLayoutGroup&>(g);
            Add(cells.m_CellSize);
            Add(cells.m_Spacing);
            // One byte for each of the lower two values, with the corner above them; this holds
            // while axis and constraint stay below 256.
            Add(static_cast<std::uint64_t>(cells.m_StartCorner) << 16 |
                static_cast<std::uint64_t>(cells.m_StartAxis) << 8 | static_cast<std::uint64_t>(cells.m_Constraint));
            Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(cells.m_ConstraintCount)));
        } else if (const auto* line = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&g)) {
            Add(line->m_Spacing);
            Add(std::uint64_t{line->m_Vertical} | std::uint64_t{line->m_Control[0]} << 1 |
                std::uint64_t{line->m_Control[1]} << 2 | std::uint64_t{line->m_Expand[0]} << 3 |
                std::uint64_t{line->m_Expand[1]} << 4);
        }
    }
    void Read(const std::vector<GameObject*>& objects) {
        words.clear();
        for (GameObject* o : objects) {
            const RectTransform* rt = o->GetRectTransform();
            Add(rt);
            // The object's size may depend on a parent that is not in the list, so it is read
            // directly.
            if (rt) Add(rt->Size());
            AddComponents(*o);
            Add(static_cast<std::uint64_t>(o->ChildCount()));
            for (int i = 0, n = o->ChildCount(); i < n; ++i) {
                const GameObject* c = o->GetChild(i);
                // The address records which child stands at this place, so a swap of two siblings
                // with equal settings is still a change.
                Add(reinterpret_cast<std::uintptr_t>(c));
                // A child that takes no part is read no further.
                const bool takesPart = c->ActiveSelf() && !c->IsPendingDestroy();
                Add(std::uint64_t{takesPart});
                if (!takesPart) continue;
                Add(c->GetRectTransform());
                AddComponents(*c);
            }
        }
    }
};

namespace {
void Rebuild(const std::vector<GameObject*>& objects) {
    // The horizontal axis is finished for all objects before the vertical one begins, because an
    // unconstrained grid derives its rows from its final width. The list must have parents before
    // children for both loops to run in the right direction.
    for (int axis = 0; axis < 2; ++axis) {
        // Sizes are known bottom-up; they are applied top-down, each object sizing itself first.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            for (auto* g : (*it)->GetComponents<LayoutGroup>())
                if (g->Enabled()) g->CalculateLayoutInput(axis);
        for (GameObject* o : objects) {
            // The fitter goes before the group on the same object, so the group arranges its
            // children within the new size.
            for (auto* f : o->GetComponents<ContentSizeFitter>())
                if (f->Enabled()) f->SetLayout(axis);
            for (auto* g : o->GetComponents<LayoutGroup>())
                if (g->Enabled()) g->SetLayout(axis);
        }
    }
}
}  // namespace

void detail::AddInterfaceComponent(Component* component) {
    InterfaceComponents().push_back(component);
    // ReachedInterface holds its result until the tree epoch moves, so every change of this list
    // has to be announced.
    TreeChanged();
}

void detail::RemoveInterfaceComponent(Component* component) {
    std::erase(InterfaceComponents(), component);
    TreeChanged();
}

void detail::FitCanvases() { Fit(ReachedInterface()); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    std::vector<GameObject*> objects;
    // Starts at the given object, so groups above it are not rerun, and canvases are not fitted.
    // An inactive start object gives an empty list, and nothing happens.
    Walk(rect->GetGameObject(), true, &objects);
    Rebuild(objects);
}

// Rebuilds without comparing inputs or fitting canvases, and leaves the record of the last rebuild
// as it was.
void LayoutRebuilder::RebuildAll() { Rebuild(LayoutObjects(ReachedInterface())); }

namespace {
// What the last rebuild at the end of a frame left, and whether it left what it read unchanged: only
// then is that state one that a rebuild keeps as it is.
struct LastRebuild {
    std::vector<GameObject*> objects;
    // Read after the last rebuild, so it includes the placements and totals that rebuild wrote.
    LayoutInputs inputs;
    LayoutInputs scratch;  // this frame's reading, kept to reuse its storage
    bool settled = false;
};
LastRebuild& Last() {
    static LastRebuild last;
    return last;
}
}  // namespace

void detail::RefreshCanvasesAndLayouts() {
    const std::vector<Reached>& reached = ReachedInterface();
    // Has to come before the inputs are read, as a changed canvas size is one of the things that
    // should cause a rebuild.
    Fit(reached);
    std::vector<GameObject*> objects = LayoutObjects(reached);
    LastRebuild& last = Last();
    LayoutInputs& before = last.scratch;
    before.Read(objects);
    // All three conditions are needed: the same objects with the same words may still be halfway
    // to their final layout when the last rebuild had changed something.
    if (last.settled && objects == last.objects && before.words == last.inputs.words) return;
    Rebuild(objects);
    last.inputs.Read(objects);
    // If a first rebuild moves things, this is false and the next frame rebuilds again; if that
    // one changes nothing, it is true, and the third frame can skip the work.
    last.settled = last.inputs.words == before.words;
    last.objects = std::move(objects);
}

}  // namespace engine
