#include "game/events/special/AmplificationPanel.hpp"

namespace game {

void AmplificationPanel::ApplySpecialEventAmplification(UnitAttribute&) {}

}  // namespace game
