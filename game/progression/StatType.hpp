// The statistics that achievements count; the values are given by the achievement tables.
#pragma once

namespace game {

enum class StatType : int {};

}  // namespace game
