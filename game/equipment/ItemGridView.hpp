// The scrolling grid of item cells: a recycling grid over a list of records in which null entries
// are empty slots; only visible cells exist, each rebound as the view scrolls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RecyclingView.hpp"
#include "game/data/ItemDataBase.hpp"

namespace game {

class ItemCellBase;

class ItemGridView : public engine::Component {
public:
    using List = std::vector<std::shared_ptr<ItemDataBase>>;
    // Makes one cell under the grid's content; the template of the view's cells.
    using CellPrefab = std::function<ItemCellBase*(engine::GameObject* parent)>;

    // A vertical grid of `perRow` cells a row under `parent`: a scroll view, its recycling grid and this view.
    static ItemGridView* Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size, int perRow,
                              CellPrefab prefab);

    void SetCellPrefab(CellPrefab prefab);
    // Hands the template to the recycling grid on this object; run once before the first contents.
    void SetupCellTemplate();
    // The list the cells show (copied); the scroll position stays where the grid allows.
    void UpdateContents(List contents);
    const List& contents() const { return m_Contents; }
    // Rebinds the visible cells after records changed in place.
    void RefreshItems();
    void JumpToTop() { JumpToIndex(0); }
    // Centres the row of `index`; an index outside the contents leaves the view where it was.
    void JumpToIndex(int index);
    // Switches dragging of the view's scroller on or off.
    void SetScrollable(bool scrollable);
    bool scrollable() const { return m_Scrollable; }
    engine::RecyclingGridView* grid() const { return m_Grid.Get(); }

private:
    CellPrefab m_CellPrefab;
    engine::Ref<engine::RecyclingGridView> m_Grid;
    List m_Contents;
    bool m_Scrollable = true;
};

}  // namespace game
