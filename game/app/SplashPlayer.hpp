// Splash steps: one logo or video each, shown in turn on scene "Splash", and the hand-over from the
// Android native splash screen to the first step.
#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/media/VideoPlayer.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

class SplashPlayer : public engine::Component {
public:
    float duration = 3;             // seconds the step stays without the video length
    bool useVideoDuration = false;  // take the child video's length instead of `duration`
    float skipableTiming = 1.5f;    // seconds until a key or touch may end the step; 0 or less: at once
    engine::Ref<SplashPlayer> nextPlayer;
    std::string nextScene;  // loaded when the step ends without a next step

    // Raised after the step has faded out and deactivated itself, before the next step or scene.
    engine::Event<>& onEnded() { return m_OnEnded; }
    // Ends the step: fades out, then hands over to the next step or scene.
    void OnEnded();

    float ActualDuration() const { return m_ActualDuration; }
    bool Skipable() const { return m_Skipable; }

    static constexpr float FADE_SECONDS = 0.5f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    static bool AnyKeyOrTouchDown();

    engine::Ref<engine::VideoPlayer> m_VideoPlayer;
    float m_ActualDuration = 0;
    bool m_Skipable = false;
    engine::Disposable m_EndAction;
    engine::Disposable m_SkipableAction;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Tween m_Fade;
    engine::Event<> m_OnEnded;
};

// Lets the native splash be skipped and starts the first splash step once it has ended.
class NativeSplashOptimizer : public engine::Component {
public:
    // Only `m_OptimizeSplash` is used; the other three are kept as scene references.
    engine::Ref<SplashPlayer> m_DefaultSplash;
    engine::Ref<SplashPlayer> m_OptimizeSplash;
    engine::Ref<SplashPlayer> m_DefaultSplashOversea;
    engine::Ref<SplashPlayer> m_OptimizeSplashOversea;

    // Asks the activity; a failing call counts as ended.
    static bool isNativeSplashEnded();

protected:
    void Awake() override;
    void Update() override;

private:
    void ActivateSplash();
    bool m_Waiting = false;
};

}  // namespace game
