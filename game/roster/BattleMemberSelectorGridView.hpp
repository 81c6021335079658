// The member chooser's grid: a recycling grid of chooser cells over a list of members.
#pragma once

#include <string>

#include "game/data/CharacterData.hpp"
#include "game/roster/BattleMemberSelectorItem.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class BattleMemberSelectorGridView : public RecordGridView<CharacterData, BattleMemberSelectorItem> {
public:
    // A vertical grid of `perRow` chooser cells a row under `parent`.
    static BattleMemberSelectorGridView* Make(engine::GameObject* parent, const std::string& name,
                                              engine::Vector2 size, int perRow);
};

}  // namespace game
