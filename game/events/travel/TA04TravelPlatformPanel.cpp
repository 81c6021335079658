#include "game/events/travel/TA04TravelPlatformPanel.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_TA04TravelPlatformPanelReset{"TA04TravelPlatformPanel", &TA04TravelPlatformPanel::Reset};
}  // namespace

void TA04TravelPlatformPanel::Reset() {
    attributeOverrideData.reset();
    currentLevelIndex = 0;
}

}  // namespace game
