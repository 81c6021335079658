// Drives the engine until a network operation completes, bounded by wall time.
#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/core/Operation.hpp"

namespace testsupport {

// Steps frames of `frame` seconds until `done` or `wallSeconds` of real time passed; the pause only
// lets loopback I/O arrive.
inline bool StepUntil(const std::function<bool()>& done, double wallSeconds = 5, float frame = 1.0f / 60.0f) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    for (;;) {
        engine::Engine::Step(frame);
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// The operation's result; throws (failing the test) when it does not complete in time.
template <class T>
T Await(const typename engine::Operation<T>::Ptr& op, double wallSeconds = 5) {
    if (!StepUntil([&] { return op->IsDone(); }, wallSeconds)) throw std::runtime_error("operation did not complete");
    return op->Result();
}

template <class OpPtr>
auto Await(const OpPtr& op, double wallSeconds = 5) {
    using T = std::decay_t<decltype(op->Result())>;
    return Await<T>(op, wallSeconds);
}

}  // namespace testsupport
