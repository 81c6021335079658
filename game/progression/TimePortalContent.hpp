// The content of the time portal with its confirmation and travel animation.
#pragma once

namespace game {

void RegisterTimePortalContent();

}  // namespace game
