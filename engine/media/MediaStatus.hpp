// What the media play right now, as text lines for the headless screen and the console.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Audio lines first, then one line per enabled video player.
std::vector<std::string> MediaStatusLines();

}  // namespace engine
