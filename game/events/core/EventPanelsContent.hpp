// The trees of the TA01 to TA04 and server-opening panels: the window with its title, close button,
// currency label or countdown, the tab bar with its dots and the pages (and sub-panels) below it.
#pragma once

namespace game {

// Engine::Reset drops registrations, so call it after each reset.
void RegisterEventTabPanelsContent();

}  // namespace game
