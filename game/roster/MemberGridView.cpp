/*
 * Builds a recycling grid whose cells come from MakeMemberCell and passes member lists to it.
 * After each new list, the cells the grid has switched off are bound to null, so a parked cell
 * does not hold on to the member it drew last. The cells-per-row accessors forward to the grid;
 * without one, the getter gives 0 and the setter does nothing.
 */
#include "game/roster/MemberGridView.hpp"

#include "engine/ui/Selectable.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
constexpr engine::Vector2 CELL_SIZE{180, 220};
}  // namespace

MemberGridView* MemberGridView::Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                     int perRow) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, perRow, CELL_SIZE);
    auto* view = go->AddComponent<MemberGridView>();
    view->SetCellPrefab([](engine::GameObject* cellParent) -> MemberCellBase* {
        return MakeMemberCell(cellParent)->GetComponent<MemberCell>();
    });
    return view;
}

void MemberGridView::UpdateContents(List contents) {
    // Must come before the sweep, because this call settles which cells end up inactive.
    RecordGridView::UpdateContents(std::move(contents));
    // The recycling grid parks the cells it no longer needs without a rebind.
    for (MemberCellBase* cell : GetGameObject()->GetComponentsInChildren<MemberCellBase>(true))
        if (!cell->GetGameObject()->ActiveSelf() && cell->data()) cell->UpdateContent(nullptr);
}

int MemberGridView::rawCellSize() const { return grid() ? grid()->ItemsPerLine() : 0; }

void MemberGridView::SetRawCellSize(int perRow) {
    if (grid()) grid()->SetItemsPerLine(perRow);
}

}  // namespace game
