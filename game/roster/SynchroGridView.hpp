// The synchro page's slot grid: a recycling grid of synchro slot cells over a list in which the entry
// index is the slot index and a null entry is a slot without a member.
#pragma once

#include "game/data/CharacterData.hpp"
#include "game/roster/SynchroMemberCell.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class SynchroGridView : public RecordGridView<CharacterData, SynchroMemberCell> {
public:
    // Cells per row.
    int rawCellCount() const { return grid() ? grid()->ItemsPerLine() : 1; }
};

}  // namespace game
