// The skills of members and monsters; the values are given by the skill tables.
#pragma once

namespace game {

enum class SkillType : int {};

}  // namespace game
