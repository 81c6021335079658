#include "engine/core/Time.hpp"

#include <cmath>

namespace engine {

namespace {
detail::TimeState& T() { return detail::s_Time; }

struct ClockState {
    bool manual = false;
    Clock::TimePoint manualNow = std::chrono::system_clock::from_time_t(1767225600);  // 2026-01-01T00:00Z
    int localOffset = 480;
    std::chrono::steady_clock::duration manualMonotonic{};
};
ClockState& C() {
    static ClockState c;
    return c;
}
}  // namespace

void Time::SetTimeScale(float scale) { T().scale = (std::isfinite(scale) && scale > 0) ? scale : 0.0f; }

FrameTimes Time::Current() {
    auto& t = T();
    return {t.elapsed, t.unscaled, t.realtime, t.frames, t.delta, t.unscaledDelta};
}

FrameTimes Time::Next(float unscaledDelta, double realtime) {
    auto& t = T();
    FrameTimes n;
    n.unscaledDelta = unscaledDelta;
    n.delta = unscaledDelta * t.scale;
    n.scaled = t.elapsed + n.delta;
    n.unscaled = t.unscaled + unscaledDelta;
    n.realtime = realtime;
    n.frame = t.frames + 1;
    return n;
}

void Time::BeginFrame(float unscaledDelta, double realtime) {
    FrameTimes n = Next(unscaledDelta, realtime);
    auto& t = T();
    t.unscaledDelta = n.unscaledDelta;
    t.delta = n.delta;
    t.elapsed = n.scaled;
    t.unscaled = n.unscaled;
    t.realtime = n.realtime;
    t.frames = n.frame;
}

void Time::Reset() { T() = detail::TimeState{}; }

Clock::TimePoint Clock::UtcNow() { return C().manual ? C().manualNow : std::chrono::system_clock::now(); }

std::int64_t Clock::UtcNowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(UtcNow().time_since_epoch()).count();
}

std::int64_t Clock::MonotonicMilliseconds() {
    const auto since = C().manual ? C().manualMonotonic : std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

int Clock::LocalOffsetMinutes() { return C().localOffset; }
void Clock::SetLocalOffsetMinutes(int minutes) { C().localOffset = minutes; }
bool Clock::IsManual() { return C().manual; }
void Clock::SetManual(bool manual) { C().manual = manual; }
void Clock::SetUtcNow(TimePoint t) { C().manualNow = t; }

void Clock::Advance(double seconds) {
    if (!C().manual) return;
    const std::chrono::duration<double> step(seconds);
    C().manualNow += std::chrono::duration_cast<std::chrono::system_clock::duration>(step);
    if (seconds > 0) C().manualMonotonic += std::chrono::round<std::chrono::steady_clock::duration>(step);
}

void Clock::Reset() { C() = ClockState{}; }

}  // namespace engine
