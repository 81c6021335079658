// The scrolling grid of member cells: a recycling grid over a list of members in which null entries
// are empty slots; only visible cells exist, each rebound as the view scrolls.
#pragma once

#include <string>

#include "game/data/CharacterData.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class MemberGridView : public RecordGridView<CharacterData, MemberCell> {
public:
    // A vertical grid of `perRow` member cells a row under `parent`: a scroll view, its recycling grid and this view.
    static MemberGridView* Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size, int perRow);
};

}  // namespace game
