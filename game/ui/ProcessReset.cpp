#include "game/ui/ProcessReset.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.hpp"

namespace game {

namespace {
struct ResetSystem final : engine::FrameSystem {
    ResetSystem() { engine::Engine::AddSystem(this); }
    void OnReset() override {
        for (auto clear : clears) clear();
    }
    std::vector<void (*)()> clears;
};
}  // namespace

void RegisterProcessReset(void (*clear)()) {
    static ResetSystem system;
    if (std::find(system.clears.begin(), system.clears.end(), clear) == system.clears.end())
        system.clears.push_back(clear);
}

}  // namespace game
