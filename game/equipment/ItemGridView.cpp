/*
 * Builds a recycling grid with the 150 by 150 that ItemCellBase::BuildTree gives a cell, then adds
 * the view and its cell prefab.
 */
#include "game/equipment/ItemGridView.hpp"

namespace game {

ItemGridView* ItemGridView::Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size, int perRow,
                                 CellPrefab prefab) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, perRow, {150, 150});
    auto* view = go->AddComponent<ItemGridView>();
    view->SetCellPrefab(std::move(prefab));
    return view;
}

}  // namespace game
