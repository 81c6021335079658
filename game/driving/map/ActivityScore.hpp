// The activity centre's score changes on the driving maps: the text shown for a change and the
// change itself (only in the activity-centre mode, never below 0), with the text rising from a piece.
#pragma once

#include <string>

#include "engine/core/Transform.hpp"

namespace game {

// The translated "得分" followed by " +{0}" for a gain (1 or more) or " {0}" otherwise.
std::string ActivityScoreText(int point);
// Adds `point` to the run's score and shows the text over `from`; nothing outside the activity centre.
void GainActivityPoint(int point, engine::Transform* from);

}  // namespace game
