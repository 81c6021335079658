/*
 * Defines the report hook as a no-op ignoring its argument.
 */
#include "game/net/sdk/ADUserBehaviourReporter.hpp"

namespace game {

void ADUserBehaviourReporter::Report(UserBehaviour) {}

}  // namespace game
