/*
 * Creates the grid object, adds the view to it and tells the view how to make its cells.
 */
#include "game/roster/BattleMemberSelectorGridView.hpp"

namespace game {

BattleMemberSelectorGridView* BattleMemberSelectorGridView::Make(engine::GameObject* parent, const std::string& name,
                                                                 engine::Vector2 size, int perRow) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, perRow, {180, 180});
    auto* view = go->AddComponent<BattleMemberSelectorGridView>();
    // The view receives a factory, not a finished cell, and can create cells under the parent it
    // passes.
    view->SetCellPrefab([](engine::GameObject* cellParent) { return BattleMemberSelectorItem::Create(cellParent); });
    return view;
}

}  // namespace game
