/*
 * Adds no amplification: the attributes passed in stay as they are.
 */
#include "game/events/AmplificationPanel.hpp"

namespace game {

void AmplificationPanel::ApplySpecialEventAmplification(UnitAttribute&) {}

}  // namespace game
