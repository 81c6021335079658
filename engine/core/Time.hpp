// The clocks: frame time (scaled and unscaled), real time since start-up, and the wall clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The clocks' readings during one frame.
struct FrameTimes {
    double scaled = 0;    // Time::ElapsedTime
    double unscaled = 0;  // Time::UnscaledTime
    double realtime = 0;  // Time::RealtimeSinceStartup
    std::int64_t frame = 0;
    float delta = 0;  // scaled
    float unscaledDelta = 0;
};

namespace detail {
// Read inline: every wait a task begins reads the frame count or a clock.
struct TimeState {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double elapsed = 0, unscaled = 0, realtime = 0;
    std::int64_t frames = 0;
};
inline TimeState s_Time;
}  // namespace detail

class Time {
public:
    static float DeltaTime() { return detail::s_Time.delta; }                  // this frame, scaled
    static float UnscaledDeltaTime() { return detail::s_Time.unscaledDelta; }  // this frame, unscaled
    static float TimeScale() { return detail::s_Time.scale; }
    static void SetTimeScale(float scale);                            // 0 stops scaled time
    static double ElapsedTime() { return detail::s_Time.elapsed; }    // scaled seconds since start
    static double UnscaledTime() { return detail::s_Time.unscaled; }  // unscaled seconds since start
    static double RealtimeSinceStartup() { return detail::s_Time.realtime; }
    static std::int64_t FrameCount() { return detail::s_Time.frames; }

    static FrameTimes Current();
    // The readings the next frame of `unscaledDelta` would have, without moving the clocks.
    static FrameTimes Next(float unscaledDelta, double realtime);

    // Driven by the frame loop.
    static void BeginFrame(float unscaledDelta, double realtime);
    static void Reset();
};

// The wall clock. In manual mode (tests) it is set by hand and moves with the unscaled frame time.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    static std::int64_t UtcNowMilliseconds();
    // Device time zone, as minutes east of UTC.
    static int LocalOffsetMinutes();
    static void SetLocalOffsetMinutes(int minutes);
    static TimePoint LocalNow() { return UtcNow() + std::chrono::minutes(LocalOffsetMinutes()); }

    // Milliseconds on a clock that never moves back, whatever is done to the wall clock; in manual mode
    // it moves only with the frame time (Advance), never with SetUtcNow.
    static std::int64_t MonotonicMilliseconds();

    static bool IsManual();
    static void SetManual(bool manual);
    static void SetUtcNow(TimePoint t);
    static void Advance(double seconds);
    static void Reset();
};

}  // namespace engine
