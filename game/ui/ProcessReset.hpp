// Process-wide state of the client that a fresh engine world must not see: each clear function runs
// on every Engine::Reset.
#pragma once

namespace game {

// Registering the same function twice runs it once.
void RegisterProcessReset(void (*clear)());

}  // namespace game
