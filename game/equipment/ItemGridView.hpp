// The scrolling grid of item cells: a recycling grid over a list of records in which null entries
// are empty slots; only visible cells exist, each rebound as the view scrolls.
#pragma once

#include <string>

#include "game/data/ItemDataBase.hpp"
#include "game/equipment/ItemCellBase.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class ItemGridView : public RecordGridView<ItemDataBase, ItemCellBase> {
public:
    // A vertical grid of `perRow` cells a row under `parent`: a scroll view, its recycling grid and this view.
    static ItemGridView* Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size, int perRow,
                              CellPrefab prefab);
};

}  // namespace game
