// The one list of process-wide state that Engine::Reset puts back to its start, so every test (and
// every restart of the client) begins from a clean world.
//
//   const engine::ResetHook s_SceneLoaderReset{"SceneLoader", &SceneLoader::Reset};   // in SceneLoader.cpp
//
// Entries run in the order they registered, after the scenes are torn down and before the clocks
// are reset. A name registers once: a second registration under the same name is ignored, so a
// hook in a template or an inline static registers once however often it is reached.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ResetRegistry {
public:
    // Main thread, outside a frame. Returns false when `name` was registered already.
    static bool Add(std::string name, std::function<void()> reset);
    static bool Contains(const std::string& name);
    static std::vector<std::string> Names();
    // Runs every entry; an entry that throws is logged and the others still run.
    static void RunAll();
};

// Registers a reset for the lifetime of the process, from a static of the owner's source file.
struct ResetHook {
    ResetHook(std::string name, std::function<void()> reset) { ResetRegistry::Add(std::move(name), std::move(reset)); }
};

}  // namespace engine
