// The welfare page's scrolling list of commander missions, one recycled cell a row.
#pragma once

#include <memory>
#include <vector>

#include "game/progression/CommanderMissionCell.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class CommanderMissionScrollRect : public RecordGridView<CommanderMissionConfig, CommanderMissionCell> {
public:
    static constexpr float CELL_HEIGHT = 120;

    float CellSize() const { return m_CellSize; }
    void UpdateDatas(List itemDatas) { UpdateContents(std::move(itemDatas)); }
    // Redraws the cells, then centres cell `index`; a bad index leaves the view where it was.
    void JumpToCell(int index);

    float m_CellSize = CELL_HEIGHT;
};

// The list under `parent`, with its recycling grid and cell template.
CommanderMissionScrollRect* BuildCommanderMissionScrollRect(engine::GameObject* parent, engine::Vector2 size);

}  // namespace game
