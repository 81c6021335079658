// The frame loop: per-frame order of components and systems, the main-thread queue, and reset.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Time.hpp"

namespace engine {

// For fast-forward: the earliest readings of the clocks at which a system may have something due.
// Frames before them are skipped without asking the system; a bound may come early, never late.
struct DueBounds {
    double scaled = std::numeric_limits<double>::infinity();
    double unscaled = std::numeric_limits<double>::infinity();
    double realtime = std::numeric_limits<double>::infinity();
    bool everyFrame = false;  // ask at every frame

    bool Reached(const FrameTimes& t) const {
        return everyFrame || t.scaled >= scaled || t.unscaled >= unscaled || t.realtime >= realtime;
    }
    // A reading a little before `now + remaining / rate`, so rounding never makes the bound late.
    static double Early(double now, double remaining, double rate) {
        if (remaining <= 0) return now;
        if (!(rate > 0)) return std::numeric_limits<double>::infinity();
        double at = now + remaining / rate;
        return at - 1e-9 * (1 + std::abs(at)) - 1e-6;
    }
};

// A per-frame service (task scheduler, tweens, timers), registered once for the process. Its state
// goes back to the start through the ResetRegistry (engine/core/ResetRegistry.hpp).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnEndOfFrame() {}
    // Fast-forward: lowers `bounds` to where this system may next have work. A system that does not
    // answer has work in every frame, so no frame is ever skipped over it.
    virtual void BoundDue(DueBounds& bounds) const { bounds.everyFrame = true; }
    // Called instead of the hooks for a frame that fast-forward skips (after the clocks moved).
    virtual void OnSkippedFrame() {}
};

struct EngineOptions {
    bool manualClock = true;  // tests step time by hand; the client runs in real time
    bool echoLog = false;
};

class Engine {
public:
    // Destroys every object and scene, runs the ResetRegistry, clears queues and resets the clocks.
    static void Reset(const EngineOptions& options = {});

    // One frame of `unscaledDelta` seconds. Order: main-thread queue, pending scene loads,
    // Start, Update, systems' OnUpdate, LateUpdate, systems' OnLateUpdate, end of frame
    // (systems' OnEndOfFrame, then objects destroyed during the frame).
    static void Step(float unscaledDelta);
    static void StepFrames(int frames, float unscaledDelta);
    // Steps frames of `frameDelta` until `seconds` of unscaled time have passed.
    static void RunFor(double seconds, float frameDelta = 1.0f / 60.0f);
    // Under the hand-driven clock, the frames of RunFor(seconds, frameDelta) with every frame in which
    // nothing is due skipped: the clocks (and the elapsed time of running tweens) move on exactly as
    // in a stepped frame, but no hook runs. So the same callbacks run in the same order at the same
    // frame and clock readings as with RunFor; only frames that would have done nothing are left out.
    // Per-frame work is never skipped over: a frame runs whenever an action was posted or a scene
    // load waits, an active component has Start, Update or LateUpdate to run, a polled wait
    // (frames, a condition, an operation) is pending, a tween has an OnUpdate, is a sequence, starts
    // or ends, or a delay, timer or delayed destruction comes due. Between such frames a tween's
    // setter is not called; it is called with the right value in the next frame that runs.
    // Network replies are not waited for: one that arrives while frames are skipped runs in the
    // next frame. Returns how many frames ran and how many were skipped.
    struct FastForwardResult {
        std::int64_t stepped = 0;
        std::int64_t skipped = 0;
    };
    static FastForwardResult FastForward(double seconds, float frameDelta = 1.0f / 60.0f);
    // Steps frames of `frameDelta` until `done` is true or `maxSeconds` have passed; returns done().
    static bool RunUntil(const std::function<bool()>& done, double maxSeconds, float frameDelta = 1.0f / 60.0f);
    // Runs in real time at about `fps` frames a second until `keepRunning` returns false.
    static void RunRealtime(const std::function<bool()>& keepRunning, int fps = 60);

    // Thread-safe: runs `action` on the main thread at the start of the next frame.
    static void Post(std::function<void()> action);
    // Sleeps until an action is posted or `maxSeconds` of real time pass; true when one waits. A
    // loop that waits between frames this way leaves the core to the threads that post.
    static bool WaitForPosted(double maxSeconds);
    static bool IsMainThread();
    static bool InFrame();

    static void AddSystem(FrameSystem* system);
    static void RemoveSystem(FrameSystem* system);
};

}  // namespace engine
