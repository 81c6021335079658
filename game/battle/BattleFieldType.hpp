// The battle fields that keep a saved team; the values are given by the battle modes.
#pragma once

namespace game {

enum class BattleFieldType : int {};

}  // namespace game
