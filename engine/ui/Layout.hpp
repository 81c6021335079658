// Automatic layout: layout elements, horizontal, vertical and grid groups, content-size fitting
// and the rebuilder that applies them (at the end of a frame in which what they read changed, or at
// once on request).
#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// Padding per side in whole units; left 10 and right 5 give Horizontal() 15. The fields are
// signed, and nothing here rejects a negative side.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

// Overrides of an element's layout sizes; a negative value keeps the element's own.
struct LayoutInputs;

// Holds one value per size and axis, with x for width and y for height. Zero is a real override
// and differs from the negative default: a minimum width of 0 replaces the element's own, while -1
// leaves it.
class LayoutElement : public Component {
public:
    bool IgnoreLayout() const { return m_Ignore; }
    void SetIgnoreLayout(bool on) { m_Ignore = on; }
    float MinWidth() const { return m_Min.x; }
    void SetMinWidth(float v) { m_Min.x = v; }
    float MinHeight() const { return m_Min.y; }
    void SetMinHeight(float v) { m_Min.y = v; }
    float PreferredWidth() const { return m_Preferred.x; }
    void SetPreferredWidth(float v) { m_Preferred.x = v; }
    float PreferredHeight() const { return m_Preferred.y; }
    void SetPreferredHeight(float v) { m_Preferred.y = v; }
    float FlexibleWidth() const { return m_Flexible.x; }
    void SetFlexibleWidth(float v) { m_Flexible.x = v; }
    float FlexibleHeight() const { return m_Flexible.y; }
    void SetFlexibleHeight(float v) { m_Flexible.y = v; }

private:
    // LayoutInputs is a friend of each class here that stores layout settings and can reach the
    // private fields directly, so check it when renaming or retyping one.
    friend struct LayoutInputs;
    bool m_Ignore = false;
    Vector2 m_Min{-1, -1};
    Vector2 m_Preferred{-1, -1};
    Vector2 m_Flexible{-1, -1};
};

// Base of the groups, working in two passes per axis: CalculateLayoutInput measures and SetLayout
// places. The results of measuring stay in the group between the passes, so SetLayout relies on a
// calculation for the same axis having run first.
class LayoutGroup : public Component {
public:
    LayoutGroup();
    // Deleting the copies also suppresses the implicit moves, so a group keeps one address for its
    // whole life.
    LayoutGroup(const LayoutGroup&) = delete;
    LayoutGroup& operator=(const LayoutGroup&) = delete;
    ~LayoutGroup() override;
    RectOffset Padding() const { return m_Padding; }
    void SetPadding(RectOffset p) { m_Padding = p; }
    TextAnchor ChildAlignment() const { return m_Alignment; }
    void SetChildAlignment(TextAnchor a) { m_Alignment = a; }
    // Results of the last size calculation, per axis (0 horizontal, 1 vertical).
    float MinSize(int axis) const { return m_TotalMin[axis]; }
    // The axis indexes a two-element array unchecked, so it must be 0 or 1. Before the first
    // calculation the totals read 0.
    float PreferredSize(int axis) const { return m_TotalPreferred[axis]; }
    float FlexibleSize(int axis) const { return m_TotalFlexible[axis]; }

    virtual void CalculateLayoutInput(int axis) = 0;
    // Taking one axis per call lets a caller settle widths before it measures heights that depend
    // on them.
    virtual void SetLayout(int axis) = 0;

protected:
    // Active children that take part in layout, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Being static, both overloads see only their arguments; padding and alignment must already be
    // part of the position passed in.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    // The totals are private, so this is how a derived group publishes what it measured.
    void SetTotals(int axis, float min, float preferred, float flexible);

private:
    friend struct LayoutInputs;
    RectOffset m_Padding;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    float m_TotalMin[2] = {0, 0};
    float m_TotalPreferred[2] = {0, 0};
    float m_TotalFlexible[2] = {0, 0};
};

// Serves both directions with one implementation. In a vertical group axis 1 runs along the stack
// and axis 0 across it; in a horizontal group the roles swap.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float s) { m_Spacing = s; }
    // Width flags sit at index 0 and height flags at index 1, matching the axis numbers, so
    // per-axis code can index them directly.
    bool ChildControlWidth() const { return m_Control[0]; }
    void SetChildControlWidth(bool on) { m_Control[0] = on; }
    bool ChildControlHeight() const { return m_Control[1]; }
    void SetChildControlHeight(bool on) { m_Control[1] = on; }
    bool ChildForceExpandWidth() const { return m_Expand[0]; }
    void SetChildForceExpandWidth(bool on) { m_Expand[0] = on; }
    bool ChildForceExpandHeight() const { return m_Expand[1]; }
    void SetChildForceExpandHeight(bool on) { m_Expand[1] = on; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    // Protected because the class overrides both pure methods and could otherwise be created
    // directly. The direction has no setter and is fixed here by the derived class.
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}

private:
    friend struct LayoutInputs;
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    bool m_Vertical;
    float m_Spacing = 0;
    bool m_Control[2] = {true, true};
    bool m_Expand[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    // The values read as two bits: value % 2 is 1 for the right side and value / 2 is 1 for the
    // lower side, so LowerRight is 1 + 2 = 3. Renumbering would break arithmetic of that kind.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 s) { m_CellSize = s; }
    Vector2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 s) { m_Spacing = s; }
    Corner StartCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner c) { m_StartCorner = c; }
    Axis StartAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis a) { m_StartAxis = a; }
    // A member function called plain Constraint would hide the enum of that name, hence the
    // prefix.
    Constraint GetConstraint() const { return m_Constraint; }
    void SetConstraint(Constraint c) { m_Constraint = c; }
    int ConstraintCount() const { return m_ConstraintCount; }
    // Raises anything below 1 to 1, so 0 and -3 both store 1 while 4 stays 4. The count can then
    // serve as a divisor.
    void SetConstraintCount(int n) { m_ConstraintCount = n < 1 ? 1 : n; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    friend struct LayoutInputs;
    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing{};
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Constraint m_Constraint = Constraint::Flexible;
    // Kept whatever the constraint is, so switching to Flexible and back does not lose it.
    int m_ConstraintCount = 2;
};

// Sizes its own rectangle to its layout's minimum or preferred size.
class ContentSizeFitter : public Component {
public:
    ContentSizeFitter();
    ContentSizeFitter(const ContentSizeFitter&) = delete;
    ContentSizeFitter& operator=(const ContentSizeFitter&) = delete;
    ~ContentSizeFitter() override;
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode HorizontalFit() const { return m_Fit[0]; }
    void SetHorizontalFit(FitMode m) { m_Fit[0] = m; }
    FitMode VerticalFit() const { return m_Fit[1]; }
    void SetVerticalFit(FitMode m) { m_Fit[1] = m; }
    // Not an override: the fitter derives from Component, not LayoutGroup, so a pass over groups
    // alone does not reach it.
    void SetLayout(int axis);

private:
    friend struct LayoutInputs;
    // Each axis has its own mode, so a fitter can size height to content and leave width alone.
    FitMode m_Fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

// The setters above only store values and signal nothing. After SetSpacing, child positions are
// still the old ones until a rebuild runs, so code that reads them in the same frame calls
// ForceRebuildLayoutImmediate first.
class LayoutRebuilder {
public:
    // Lays out the subtree of `rect` now, so sizes and positions are right in this frame.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Layouts are rebuilt at the end of any frame in which something they read changed; this asks
    // for nothing more than that.
    static void MarkLayoutForRebuild(RectTransform* rect) {}
    static void RebuildAll();
};

}  // namespace engine
