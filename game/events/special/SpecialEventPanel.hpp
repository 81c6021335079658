// The special-event panel; hidden while the event's drive runs, shown and refreshed after it.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class SpecialEventPanel : public UIPanelBase {};

}  // namespace game
