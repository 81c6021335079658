// The scrolling grid over a list of records in which null entries are empty slots: a recycling grid
// on the same object keeps cells only for the visible entries and rebinds each through the cell's
// `UpdateContent(record)` as the view scrolls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RecyclingView.hpp"
#include "game/ui/UIExtensions.hpp"

namespace game {

template <class Record, class Cell>
class RecordGridView : public engine::Component {
public:
    using List = std::vector<std::shared_ptr<Record>>;
    // Makes one cell under the grid's content.
    using CellPrefab = std::function<Cell*(engine::GameObject* parent)>;

    void SetCellPrefab(CellPrefab prefab) {
        m_CellPrefab = std::move(prefab);
        SetupCellTemplate();
    }
    // Hands the template to the recycling grid on this object; run once before the first contents.
    void SetupCellTemplate() {
        m_Grid = GetComponent<engine::RecyclingGridView>();
        if (!m_Grid || !m_CellPrefab) return;
        m_Grid->SetCellFactory([this](engine::GameObject* parent) {
            Cell* cell = m_CellPrefab(parent);
            return cell ? cell->GetGameObject() : nullptr;
        });
        m_Grid->SetBindCell([this](int index, engine::GameObject* cell) {
            if (auto* c = cell->GetComponent<Cell>())
                c->UpdateContent(index < static_cast<int>(m_Contents.size()) ? m_Contents[static_cast<std::size_t>(index)]
                                                                             : nullptr);
        });
    }
    // The list the cells show (copied); the scroll position stays where the grid allows.
    void UpdateContents(List contents) {
        m_Contents = std::move(contents);
        if (!m_Grid) SetupCellTemplate();
        if (m_Grid) m_Grid->SetItemCount(static_cast<int>(m_Contents.size()));
    }
    const List& contents() const { return m_Contents; }
    // Rebinds the visible cells after records changed in place.
    void RefreshItems() {
        if (m_Grid) m_Grid->RefreshCells();
    }
    void JumpToTop() { JumpToIndex(0); }
    // Centres the row of `index`; an index outside the contents leaves the view where it was.
    void JumpToIndex(int index) {
        // The recycling grid would clamp a bad index; a jump to nothing is ignored instead.
        if (!m_Grid || index < 0 || index >= static_cast<int>(m_Contents.size())) return;
        m_Grid->JumpTo(index, engine::RecyclingListView::Alignment::Center);
    }
    // Switches dragging of the view's scroller on or off.
    void SetScrollable(bool scrollable) {
        m_Scrollable = scrollable;
        UIExtensions::SetScrollable(GetGameObject(), scrollable);
    }
    bool scrollable() const { return m_Scrollable; }
    engine::RecyclingGridView* grid() const { return m_Grid.Get(); }

private:
    CellPrefab m_CellPrefab;
    engine::Ref<engine::RecyclingGridView> m_Grid;
    List m_Contents;
    bool m_Scrollable = true;
};

// A vertical grid of `perRow` cells a row under `parent`: a scroll view and its recycling grid, on
// the object the caller adds its grid view to.
engine::GameObject* MakeRecyclingGridObject(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                            int perRow, engine::Vector2 cellSize);

}  // namespace game
