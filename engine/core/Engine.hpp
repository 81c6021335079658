// The frame loop: per-frame order of components and systems, the main-thread queue, and reset.
#pragma once

#include <functional>
#include <string>

namespace engine {

// A per-frame service (task scheduler, tweens, timers). Registered once for the process;
// Engine::Reset calls OnReset on each so tests start from a clean world.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnReset() {}
};

struct EngineOptions {
    bool manualClock = true;  // tests step time by hand; the client runs in real time
    bool echoLog = false;
};

class Engine {
public:
    // Destroys every object and scene, clears queues, resets the clocks and every system.
    static void Reset(const EngineOptions& options = {});

    // One frame of `unscaledDelta` seconds. Order: main-thread queue, pending scene loads,
    // Start, Update, systems' OnUpdate, LateUpdate, systems' OnLateUpdate, end of frame
    // (systems' OnEndOfFrame, then objects destroyed during the frame).
    static void Step(float unscaledDelta);
    static void StepFrames(int frames, float unscaledDelta);
    // Steps frames of `frameDelta` until `seconds` of unscaled time have passed.
    static void RunFor(double seconds, float frameDelta = 1.0f / 60.0f);
    // Steps frames of `frameDelta` until `done` is true or `maxSeconds` have passed; returns done().
    static bool RunUntil(const std::function<bool()>& done, double maxSeconds, float frameDelta = 1.0f / 60.0f);
    // Runs in real time at about `fps` frames a second until `keepRunning` returns false.
    static void RunRealtime(const std::function<bool()>& keepRunning, int fps = 60);

    // Thread-safe: runs `action` on the main thread at the start of the next frame.
    static void Post(std::function<void()> action);
    static bool IsMainThread();
    static bool InFrame();

    static void AddSystem(FrameSystem* system);
    static void RemoveSystem(FrameSystem* system);
};

}  // namespace engine
