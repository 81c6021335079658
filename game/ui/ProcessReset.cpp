#include "game/ui/ProcessReset.hpp"

#include <cstdint>
#include <string>

#include "engine/core/ResetRegistry.hpp"

namespace game {

void RegisterProcessReset(void (*clear)()) {
    // The function's address names it, so a second registration of the same function is ignored.
    engine::ResetRegistry::Add("ProcessReset " + std::to_string(reinterpret_cast<std::uintptr_t>(clear)), clear);
}

}  // namespace game
