#include "game/ui/TweenTaskExtensions.hpp"

#include "engine/async/Waits.hpp"

namespace game {

engine::Tween& TweenTaskExtensions::SetTimeScale(engine::Tween& tween, float timeScale) {
    return tween.SetTimeScale(timeScale);
}

engine::Task<void> TweenTaskExtensions::ToTask(engine::Tween tween) {
    // Checked at update steps only, so even a tween already stopped completes one update later.
    do {
        co_await engine::NextFrameAsync();
    } while (tween.IsActive() && tween.IsPlaying());
}

}  // namespace game
