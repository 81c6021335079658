// Tween helpers: a chained time-scale setter, and a tween awaited until it stops playing.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/tween/Tween.hpp"

namespace game {

class TweenTaskExtensions {
public:
    // The tween's own speed factor, on top of its clock's; returns the tween for chaining.
    static engine::Tween& SetTimeScale(engine::Tween& tween, float timeScale);
    // Completes at the first update after the call in which the tween is absent, killed, completed or paused.
    static engine::Task<void> ToTask(engine::Tween tween);
};

}  // namespace game
