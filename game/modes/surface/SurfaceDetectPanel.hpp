// The surface-detection panel: the detect plan and formula SF entries; hidden while their drive runs.
#pragma once

#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class SurfaceDetectPanel : public UIPanelBaseWithExtra {};

}  // namespace game
