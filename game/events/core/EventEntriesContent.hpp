// The content of the event entries: the six entry buttons the main view holds and the panels they open.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

// Registers the panels the entries open. Engine::Reset drops registrations, so call it after each reset.
void RegisterEventPanelContent();
// Builds the six entry buttons under `parent`, each with its date label and its red dot.
engine::GameObject* BuildEventEntries(engine::GameObject* parent);
// Empties the stored durations of all entry classes.
void ResetEventEntries();

}  // namespace game
