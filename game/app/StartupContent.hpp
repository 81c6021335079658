// The start-up's scenes and content: "Splash" with its steps and update panel, "Home", the global
// objects and the shared materials. Engine::Reset clears registrations, so call this after each reset.
#pragma once

namespace game {

// Registers every scene and content factory the start-up needs and forgets the run's start-up state.
void RegisterStartupContent();
// Loads "Splash", which runs the start-up chain through to "Home".
void StartGame();

}  // namespace game
