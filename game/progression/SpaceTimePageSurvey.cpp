#include "game/progression/SpaceTimePageSurvey.hpp"

namespace game {

// The player's survey levels arrive with the game state; until then every item is at level 0.
float SpaceTimePageSurvey::GetCurrentSurveyAddition(SpaceTimeSurveyType) { return 0.0f; }

}  // namespace game
