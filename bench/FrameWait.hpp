// Waiting for a reply the way the game waits between frames: the main thread sleeps until the
// network thread posts (at most a frame's time), then runs a frame. Spinning frames instead would
// take the core from the network thread when both share one.
#pragma once

#include <chrono>

#include "engine/core/Engine.hpp"

namespace bench {

template <class Done>
bool WaitBetweenFrames(const Done& done, double maxSeconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::Engine::WaitForPosted(1.0 / 60);
        engine::Engine::Step(0);
    }
    return done();
}

}  // namespace bench
