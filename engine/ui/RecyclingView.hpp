// A list or grid over a scroll view that keeps cells only for the visible items and rebinds them
// as the view scrolls.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace engine {

class RecyclingListView : public Component {
public:
    enum class Direction { Vertical = 0, Horizontal = 1 };
    enum class Alignment { Start = 0, Center = 1, End = 2 };
    // Creates an empty cell under `parent`; cells are reused for other items afterwards.
    using CellFactory = std::function<GameObject*(GameObject* parent)>;
    // Shows item `index` in `cell`.
    using BindCell = std::function<void(int index, GameObject* cell)>;

    void SetCellFactory(CellFactory f) { m_Factory = std::move(f); }
    void SetBindCell(BindCell b) { m_Bind = std::move(b); }
    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction d) { m_Direction = d; }
    Vector2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 s) { m_CellSize = s; }
    Vector2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 s) { m_Spacing = s; }
    RectOffset Padding() const { return m_Padding; }
    void SetPadding(RectOffset p) { m_Padding = p; }
    // Items side by side across the scroll direction: 1 for a list, more for a grid.
    int ItemsPerLine() const { return m_PerLine; }
    void SetItemsPerLine(int n) { m_PerLine = n < 1 ? 1 : n; }

    int ItemCount() const { return m_Count; }
    // Sizes the content for `count` items and rebinds every visible cell.
    void SetItemCount(int count);
    // Rebinds every visible cell (the items' data changed).
    void RefreshCells();
    // Scrolls so that item `index` sits at the start, centre or end of the viewport, as far as
    // the content allows.
    void JumpTo(int index, Alignment alignment = Alignment::Start);
    // Items with a cell now: [first, last], or (-1, -1) when none.
    std::pair<int, int> VisibleRange() const;
    GameObject* CellAt(int index) const;
    int CellCount() const { return static_cast<int>(m_Cells.size()); }
    ScrollRect* GetScrollRect() const { return GetComponent<ScrollRect>(); }

protected:
    void Start() override;
    void LateUpdate() override { UpdateCells(false); }
    void OnDestroy() override;

private:
    int Axis() const { return m_Direction == Direction::Vertical ? 1 : 0; }
    float Stride() const;
    float ScrollOffset() const;
    float ViewLength() const;
    float ContentLength() const;
    void Subscribe();
    void LayoutContent();
    void UpdateCells(bool rebindAll);
    void PlaceCell(GameObject* cell, int index) const;

    CellFactory m_Factory;
    BindCell m_Bind;
    Direction m_Direction = Direction::Vertical;
    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing{};
    RectOffset m_Padding;
    int m_PerLine = 1;
    int m_Count = 0;
    std::map<int, Ref<GameObject>> m_Cells;
    std::vector<Ref<GameObject>> m_Pool;
    Ref<ScrollRect> m_Scroll;
    Subscription m_ScrollChanged;
};

// The grid form: several items per line.
class RecyclingGridView : public RecyclingListView {
public:
    RecyclingGridView() { SetItemsPerLine(2); }
};

}  // namespace engine
