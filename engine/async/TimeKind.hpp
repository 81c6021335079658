// The clocks a wait, timer or tween can count: scaled game time, unscaled frame time, real time.
#pragma once

#include "engine/core/Time.hpp"

namespace engine {

enum class TimeKind {
    Scaled,    // game time: stands still at time scale 0
    Unscaled,  // frame time without the time scale
    Realtime,  // real time since start-up (moves with the frames under a manual clock)
};

// Seconds on `clock` since start-up.
inline double Now(TimeKind clock) {
    switch (clock) {
        case TimeKind::Scaled:
            return Time::ElapsedTime();
        case TimeKind::Unscaled:
            return Time::UnscaledTime();
        case TimeKind::Realtime:
            return Time::RealtimeSinceStartup();
    }
    return 0;
}

// Seconds on `clock` at the frame `t`.
inline double At(const FrameTimes& t, TimeKind clock) {
    switch (clock) {
        case TimeKind::Scaled:
            return t.scaled;
        case TimeKind::Unscaled:
            return t.unscaled;
        case TimeKind::Realtime:
            return t.realtime;
    }
    return 0;
}

// The length of this frame on `clock`.
inline float DeltaTime(TimeKind clock) {
    return clock == TimeKind::Scaled ? Time::DeltaTime() : Time::UnscaledDeltaTime();
}

}  // namespace engine
