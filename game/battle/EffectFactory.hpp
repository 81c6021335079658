// Shared effect resources; for now the user-interface materials the start-up preloads.
#pragma once

#include <string>

#include "engine/async/Task.hpp"

namespace game {

class EffectFactory {
public:
    // Loads "UI-Grayscale", "UI-Addtive" and "UI-LinearDodge" from content, one after the other;
    // a failed load fails the task.
    static engine::Task<void> PreloadAsync();
    static void Reset();

    // Material names; empty (the default material) until preloaded.
    static std::string UIGrayscale;
    static std::string UIAddtive;
    static std::string UILinearDodge;
};

}  // namespace game
