// Tweens: values of floats, vectors and colours animated over time through a getter and a setter,
// with easing, delays, loops, constant speed, shakes, paths and sequences.
//
//   Tweens::Scale(window, Vector3::One(), 0.3f).SetEase(Ease::OutBack).SetClock(TimeKind::Unscaled);
//   co_await Tweens::Fade(canvasGroup, 0, 0.25f).AwaitCompletionAsync();
//
// A tween starts at the first frame update after it was made (after its delay); the start value is
// read then. Tweens advance in the frame loop's update step, on their clock (scaled by default),
// times their own time scale. A tween with a target ends silently when the target is destroyed or
// goes back to its pool.
// The default ease is OutQuad. Main thread only.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/async/TimeKind.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Transform;
class RectTransform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The standard easing curves: 0 at t = 0, 1 at t = 1 (Back overshoots with 1.70158).
float EaseValue(Ease ease, float t);

enum class LoopType {
    Restart,  // each loop runs from the start value again
    Yoyo,     // every second loop runs backwards
};

enum class PathType { Linear, CatmullRom };

struct ShakeOptions {
    int vibrato = 10;       // direction changes a second
    float randomness = 90;  // degrees a change of direction may differ from a reversal
    bool snapping = false;  // round to whole units
    bool fadeOut = true;    // the strength falls to 0 over the duration
};

namespace detail {
class TweenCore;
}

// A handle to a running tween; a default handle, or one whose tween has ended, does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_Core(std::move(core)) {}

    // Settings, for chaining right after creation.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` < 0 loops without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetClock(TimeKind clock);
    // The tween's own speed factor, on top of its clock (may change while it runs).
    Tween& SetTimeScale(float scale);
    // The duration argument is read as a speed in units a second.
    Tween& SetSpeedBased();
    // The end value is read as an offset from the start value.
    Tween& SetRelative();
    // Ties the tween to an object: it ends silently when the object dies, and Tweens::Kill(target) finds it.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Ends the tween where it is.
    void Kill();
    // Jumps to the end value, runs OnComplete, and ends the tween.
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;   // not yet ended
    bool IsPlaying() const;  // active and not paused
    bool IsComplete() const;
    float Duration() const;  // of one loop, without the delay
    float Elapsed() const;   // since creation, delay included, on the tween's clock and scale
    // Completes when the tween completes or is killed.
    Task<void> AwaitCompletionAsync() const;

    const std::shared_ptr<detail::TweenCore>& Core() const { return m_Core; }

protected:
    std::shared_ptr<detail::TweenCore> m_Core;
};

// Tweens played one after another or side by side on one time line. Tweens added to a sequence are
// driven by it (their own clock and time scale are ignored; use the sequence's).
class Sequence : public Tween {
public:
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    // Starts with the last appended or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

namespace Tweens {

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// Shakes around the start value and comes back to it.
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
            ShakeOptions options = {});
// Moves from the start value through `waypoints`; `resolution` samples per curved segment.
Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> waypoints,
           float duration, PathType type = PathType::Linear, int resolution = 10);

// Transform properties; the transform is the target.
Tween LocalMove(Transform* t, Vector3 end, float duration);
Tween Move(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, float end, float duration);
// Euler angles in degrees, interpolated as numbers (so 360 turns once round).
Tween LocalRotate(Transform* t, Vector3 endEuler, float duration);
Tween AnchorPos(RectTransform* t, Vector2 end, float duration);
Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                int resolution = 10);
Tween ShakeLocalPosition(Transform* t, float duration, float strength, ShakeOptions options = {});
Tween ShakeAnchorPos(RectTransform* t, float duration, float strength, ShakeOptions options = {});

// Properties of UI controls, for any type with the accessors named.
template <class C>
requires requires(C& c, float v) {
    { c.Alpha() } -> std::convertible_to<float>;
    c.SetAlpha(v);
}
Tween Fade(C* target, float end, float duration);
template <class C>
requires requires(C& c, float v) {
    { c.Value() } -> std::convertible_to<float>;
    c.SetValue(v);
}
Tween Value(C* target, float end, float duration);
template <class C>
requires requires(C& c, float v) {
    { c.FillAmount() } -> std::convertible_to<float>;
    c.SetFillAmount(v);
}
Tween FillAmount(C* target, float end, float duration);

// Ends every tween of `target` where it is / at its end value; returns how many.
int Kill(const Object* target);
int Complete(const Object* target);
bool IsTweening(const Object* target);
void KillAll();
int ActiveCount();

}  // namespace Tweens

// ---- templates ----

namespace Tweens {
template <class C>
Tween Targeted(Tween t, C* target) {
    if constexpr (std::is_base_of_v<Object, C>) t.SetTarget(target);
    return t;
}

template <class C>
requires requires(C& c, float v) {
    { c.Alpha() } -> std::convertible_to<float>;
    c.SetAlpha(v);
}
Tween Fade(C* target, float end, float duration) {
    return Targeted(To([target] { return static_cast<float>(target->Alpha()); },
                       [target](float v) { target->SetAlpha(v); }, end, duration),
                    target);
}
template <class C>
requires requires(C& c, float v) {
    { c.Value() } -> std::convertible_to<float>;
    c.SetValue(v);
}
Tween Value(C* target, float end, float duration) {
    return Targeted(To([target] { return static_cast<float>(target->Value()); },
                       [target](float v) { target->SetValue(v); }, end, duration),
                    target);
}
template <class C>
requires requires(C& c, float v) {
    { c.FillAmount() } -> std::convertible_to<float>;
    c.SetFillAmount(v);
}
Tween FillAmount(C* target, float end, float duration) {
    return Targeted(To([target] { return static_cast<float>(target->FillAmount()); },
                       [target](float v) { target->SetFillAmount(v); }, end, duration),
                    target);
}
}  // namespace Tweens

}  // namespace engine
