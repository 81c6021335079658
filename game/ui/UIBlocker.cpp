/*
 * Covers the screen with an overlay that blocks touches while something loads. The static calls
 * act on the one instance that Awake records and do nothing without it. Active blocks at once but
 * invisibly, shows the hint and spinner, and fades the overlay in after a delay; Deactive frees
 * touches at once and fades it out. Fades go through the same canvas group, so each new one first
 * stops the one before.
 */
#include "game/ui/UIBlocker.hpp"

#include "engine/tween/Tween.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using engine::TimeKind;

engine::Ref<UIBlocker> UIBlocker::s_Instance;

namespace {
constexpr float SPIN_DEGREES_PER_SECOND = 360;
}

void UIBlocker::Awake() {
    s_Instance = this;
    engine::GameObject* go = GetGameObject();
    m_HintObject = go->Find("Hint");
    if (engine::GameObject* icon = go->Find("Hint/Loading")) m_LoadingIcon = icon->GetRectTransform();
    if (engine::GameObject* label = go->Find("Hint/Label")) m_HintLabel = label->GetComponent<engine::TextBase>();
    GetCanvasGroup()->SetAlpha(0);
    // The object stays inactive until FadeInAsync activates it.
    go->SetActive(false);
}

void UIBlocker::OnEnable() {
    if (m_HintObject) m_HintObject->SetActive(false);
}

void UIBlocker::OnDestroy() {
    // Clears the reference only if it still points here, so a blocker that has since taken over
    // stays registered.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

engine::CanvasGroup* UIBlocker::GetCanvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
    return m_CanvasGroup.Get();
}

void UIBlocker::StartSpinner() {
    engine::RectTransform* icon = m_LoadingIcon.Get();
    if (!icon) return;
    // Stops the earlier spin, so repeated Active calls do not stack rotations.
    engine::Tweens::Kill(icon);
    // One full turn per second, repeated without end until Deactive kills it.
    engine::Tweens::LocalRotate(icon, {0, 0, -SPIN_DEGREES_PER_SECOND}, 1)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetClock(TimeKind::Unscaled);
}

void UIBlocker::Active(const std::string& hint, float alpha, float timeout) {
    UIBlocker* self = s_Instance.Get();
    if (!self) return;
    // Target 0 blocks touches without a fade. It must come before the hint is shown, since
    // activating the object runs OnEnable, which hides the hint.
    FadeInAsync(0).Forget();
    if (self->m_HintLabel) self->m_HintLabel->SetText(hint.empty() ? StringExtensions::Translate("加载中") : hint);
    if (self->m_HintObject) self->m_HintObject->SetActive(true);
    self->StartSpinner();
    // Assigning disposes the pending time-out, so only the last call's fade-in can start.
    self->m_BlockTimeoutAction = CommonUtils::DelaySecondDoAction(
        timeout, [alpha] { FadeInAsync(alpha, FADE_DURATION).Forget(); }, true);
}

void UIBlocker::Deactive() {
    UIBlocker* self = s_Instance.Get();
    if (!self) return;
    // Otherwise a time-out still pending would fade the overlay in again after it was dismissed.
    self->m_BlockTimeoutAction.Dispose();
    if (self->m_LoadingIcon) engine::Tweens::Kill(self->m_LoadingIcon.Get());
    self->GetCanvasGroup()->SetBlocksRaycasts(false);
    FadeOutAsync(FADE_DURATION).Forget();
}

// False as soon as Deactive is called, although the object stays active until the fade-out ends.
bool UIBlocker::IsBlocking() {
    UIBlocker* self = s_Instance.Get();
    return self && self->GetGameObject()->ActiveSelf() && self->GetCanvasGroup()->BlocksRaycasts();
}

engine::Task<void> UIBlocker::FadeInAsync(float targetAlpha, float duration) {
    UIBlocker* self = s_Instance.Get();
    if (!self) co_return;
    engine::CanvasGroup* group = self->GetCanvasGroup();
    group->SetBlocksRaycasts(true);
    // Also stops a running fade-out, whose completion would deactivate the object.
    engine::Tweens::Kill(group);
    self->GetGameObject()->SetActive(true);
    if (targetAlpha == 0) {
        group->SetAlpha(0);
        co_return;
    }
    // The blocker keeps the fade: a killed tween resumes this frame, which must not own its last reference.
    self->m_Fade = engine::Tweens::Fade(group, targetAlpha, duration).SetClock(TimeKind::Unscaled);
    co_await self->m_Fade.AwaitCompletionAsync();
}

engine::Task<void> UIBlocker::FadeOutAsync(float duration) {
    UIBlocker* self = s_Instance.Get();
    if (!self) co_return;
    engine::CanvasGroup* group = self->GetCanvasGroup();
    // A reference rather than a raw pointer, because the completion callback checks whether the
    // object still exists.
    engine::Ref<engine::GameObject> go(self->GetGameObject());
    // Still invisible, for example when Deactive comes before the time-out, so there is nothing to
    // fade.
    if (group->Alpha() == 0) {
        go->SetActive(false);
        co_return;
    }
    engine::Tweens::Kill(group);
    // Deactivated only on completion: an Active that stops this fade keeps the overlay up.
    self->m_Fade = engine::Tweens::Fade(group, 0, duration).SetClock(TimeKind::Unscaled).OnComplete([go] {
        if (go) go->SetActive(false);
    });
    co_await self->m_Fade.AwaitCompletionAsync();
}

}  // namespace game
