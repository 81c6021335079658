#include "game/ui/ProcessReset.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
std::vector<void (*)()>& Clears() {
    static std::vector<void (*)()> clears;
    return clears;
}
}  // namespace

void RegisterProcessReset(void (*clear)()) {
    static const engine::ResetHook hook{"ProcessReset", [] {
                                            for (auto c : Clears()) c();
                                        }};
    std::vector<void (*)()>& clears = Clears();
    if (std::find(clears.begin(), clears.end(), clear) == clears.end()) clears.push_back(clear);
}

}  // namespace game
