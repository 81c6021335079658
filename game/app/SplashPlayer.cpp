#include "game/app/SplashPlayer.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Input.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/SystemUtils.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

void SplashPlayer::OnEnable() {
    m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
    m_CanvasGroup->SetAlpha(0);
    m_VideoPlayer = GetComponentInChildren<engine::VideoPlayer>(true);

    m_ActualDuration = duration;
    if (auto* video = m_VideoPlayer.Get()) {
        video->SetPlayOnAwake(false);
        video->SetLooping(false);
        if (useVideoDuration) m_ActualDuration = static_cast<float>(video->Length());
        video->Play();
    }
    m_Fade.Kill();
    m_Fade = engine::Tweens::Fade(m_CanvasGroup.Get(), 1, FADE_SECONDS);

    m_EndAction = CommonUtils::DelaySecondDoAction(m_ActualDuration, [this] { OnEnded(); });
    if (skipableTiming > 0) {
        m_Skipable = false;
        m_SkipableAction = CommonUtils::DelaySecondDoAction(skipableTiming, [this] { m_Skipable = true; });
    } else {
        m_Skipable = true;
    }
}

bool SplashPlayer::AnyKeyOrTouchDown() {
    if (engine::Input::AnyKeyDown()) return true;
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

void SplashPlayer::Update() {
    if (m_Skipable && AnyKeyOrTouchDown()) OnEnded();
}

void SplashPlayer::OnEnded() {
    m_EndAction.Dispose();
    m_SkipableAction.Dispose();
    m_Skipable = false;
    m_Fade.Kill();
    m_Fade = engine::Tweens::Fade(m_CanvasGroup.Get(), 0, FADE_SECONDS).OnComplete([this] {
        if (auto* video = m_VideoPlayer.Get()) {
            video->Stop();
            if (video->TargetTexture()) video->TargetTexture()->Release();
        }
        GetGameObject()->SetActive(false);
        m_OnEnded.Invoke();
        if (auto* next = nextPlayer.Get()) next->GetGameObject()->SetActive(true);
        else if (!nextScene.empty()) SceneLoader::LoadScene(nextScene, nullptr, false);
    });
}

bool NativeSplashOptimizer::isNativeSplashEnded() {
    try {
        return SystemUtils::currentActivity().Call<bool>("isSplashEnded");
    } catch (const std::exception&) {
        return true;
    }
}

void NativeSplashOptimizer::Awake() {
    try {
        SystemUtils::currentActivity().Call("setSplashSkippable", true);
    } catch (const std::exception& e) {
        // Without an activity there is no native splash to hand over from.
        engine::Log::Warning(std::string("setSplashSkippable failed: ") + e.what());
    }
    if (isNativeSplashEnded()) ActivateSplash();
    else m_Waiting = true;
}

void NativeSplashOptimizer::Update() {
    if (m_Waiting && isNativeSplashEnded()) {
        m_Waiting = false;
        ActivateSplash();
    }
}

void NativeSplashOptimizer::ActivateSplash() {
    if (auto* splash = m_OptimizeSplash.Get()) splash->GetGameObject()->SetActive(true);
}

}  // namespace game
