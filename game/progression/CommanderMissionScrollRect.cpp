/*
 * Builds the mission list on a recycling grid, with BuildCommanderMissionCell as its cell
 * template, and scrolls it to a given mission.
 */
#include "game/progression/CommanderMissionScrollRect.hpp"

namespace game {

void CommanderMissionScrollRect::JumpToCell(int index) {
    // Stands outside the try, so only a failed jump is swallowed and an error while redrawing
    // still reaches the caller.
    RefreshItems();
    try {
        JumpToIndex(index);
    } catch (const std::exception&) {
        // A jump the grid cannot make leaves the view where it is.
    }
}

CommanderMissionScrollRect* BuildCommanderMissionScrollRect(engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, "CommanderMissionScrollRect", size, 1,
                                                     {size.x, CommanderMissionScrollRect::CELL_HEIGHT});
    auto* list = go->AddComponent<CommanderMissionScrollRect>();
    list->SetCellPrefab([](engine::GameObject* p) { return BuildCommanderMissionCell(p); });
    return list;
}

}  // namespace game
