// The full-screen input blocker: blocks touches at once, and only when the wait outlasts its time-out
// fades in with a spinner and a hint. It does not count: the last Active wins, one Deactive lowers it.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class UIBlocker : public engine::Component {
public:
    static constexpr float FADE_DURATION = 0.5f;

    // An empty hint shows the translated default; `alpha` 0 keeps the overlay invisible; seconds of real time.
    static void Active(const std::string& hint = {}, float alpha = 0.5f, float timeout = 1.0f);
    static void Deactive();
    static bool IsBlocking();
    static engine::Task<void> FadeInAsync(float targetAlpha = 1.0f, float duration = FADE_DURATION);
    static engine::Task<void> FadeOutAsync(float duration = FADE_DURATION);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::CanvasGroup* GetCanvasGroup();
    void StartSpinner();

    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::GameObject> m_HintObject;      // "Hint": spinner and label
    engine::Ref<engine::RectTransform> m_LoadingIcon;  // "Hint/Loading"
    engine::Ref<engine::TextBase> m_HintLabel;         // "Hint/Label"
    engine::Tween m_Fade;                              // the running or last fade
    engine::Disposable m_BlockTimeoutAction;           // the pending time-out's fade-in, or nothing

    static engine::Ref<UIBlocker> s_Instance;
};

}  // namespace game
