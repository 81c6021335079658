#include "engine/graph/Dialogue.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace engine {

bool Dialogue::s_Running = false;

namespace {
const ResetHook s_Reset{"Dialogue", [] { Dialogue::SetDialogueRunning(false); }};
}  // namespace

}  // namespace engine
