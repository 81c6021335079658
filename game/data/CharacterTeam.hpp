// A team of members by battle slot; an empty slot holds null.
#pragma once

#include <array>
#include <memory>

#include "game/data/GameDefine.hpp"

namespace game {

struct CharacterData;

using CharacterTeam = std::array<std::shared_ptr<CharacterData>, GameDefine::MAX_BATTLE_UNIT_COUNT>;

}  // namespace game
