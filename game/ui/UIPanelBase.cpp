/*
 * Runs a panel from inactive to shown and back. InternalShow and InternalHide wrap the virtual
 * OnShow and OnHide, which set the state, start the animation the panel chose and fire the
 * callbacks for its start. The end arrives later through OnShowAnimationEnded or
 * OnHideAnimationEnded, called by a tween's completion or, for animators, by two small components
 * that watch the "Show" and "Hide" states. With no animation, the end is handled at once. The same
 * window animation is offered for plain objects, without any state.
 */
#include "game/ui/UIPanelBase.hpp"

#include <stdexcept>

#include <boost/core/demangle.hpp>

#include "engine/core/Log.hpp"
#include "engine/media/Audio.hpp"
#include "engine/tween/Tween.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

using engine::Ease;
using engine::TimeKind;
using engine::Tweens::Fade;
using engine::Tweens::Scale;

namespace {

constexpr float FADE_SECONDS = 0.25f;
constexpr float WINDOW_SHOW_SECONDS = 0.3f;
// Scale at which a window starts its show and ends its hide.
constexpr float WINDOW_HALF = 0.5f;

// Clears the slot before running it, so a callback may register its successor.
void RunOnce(UIPanelBase::Callback& slot) {
    auto fn = std::move(slot);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    slot = nullptr;
    if (fn) fn();
}

engine::RectTransform* WindowOf(engine::GameObject* go) {
    engine::GameObject* window = go->FindChild("Window");
    return window ? window->GetRectTransform() : nullptr;
}

void PlaySound(const std::string& name) {
    if (!name.empty()) engine::Audio::PlayOneShot(name);
}

}  // namespace

// "game::ShopPanel" has its last "::" at index 4, so the text from index 6, "ShopPanel", is
// returned. A name without "::" comes back whole.
std::string SimpleClassName(const std::type_info& type) {
    std::string name = boost::core::demangle(type.name());
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool UIPanelBase::IsShow() const { return GetGameObject()->ActiveSelf(); }

engine::Animator* UIPanelBase::GetAnimator() {
    // A missing animator is not remembered, so each call searches again until one is found. The
    // update mode is set once, with the find.
    if (!m_Animator) {
        m_Animator = GetComponent<engine::Animator>();
        if (m_Animator) m_Animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    }
    return m_Animator.Get();
}

engine::CanvasGroup* UIPanelBase::GetCanvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
    return m_CanvasGroup.Get();
}

void UIPanelBase::Awake() {
    // The panel stays inactive until OnShow activates it; the window is looked up before OnAwake
    // so that an override can already use it.
    GetGameObject()->SetActive(false);
    m_WindowTrans = WindowOf(GetGameObject());
    OnAwake();
}

// Goes through the manager, which tracks the showing panels; InternalHide alone would not update
// that list.
void UIPanelBase::HideSelf() { UIManager::Hide(this); }
void UIPanelBase::Pause() { OnPause(); }
void UIPanelBase::Resume() { OnResume(); }
void UIPanelBase::Refresh() { OnRefresh(); }

void UIPanelBase::OnResume() {
    m_State = State::Show;
    OnRefresh();
}

// Errors thrown by an override, or by OnShow for a missing animator, end here. True means that the
// show has begun, not that its animation is over.
bool UIPanelBase::InternalShow() {
    try {
        OnShow();
        OnRefresh();
        return true;
    } catch (...) {
        UIManager::ReleasePanel(this);
        engine::LogCurrentException("Show of panel " + GetGameObject()->Name());
        return false;
    }
}

// Unlike a failed show, a failed hide keeps the panel, in whatever state OnHide had reached.
void UIPanelBase::InternalHide() {
    try {
        OnHide();
    } catch (...) {
        engine::LogCurrentException("Hide of panel " + GetGameObject()->Name());
    }
}

void UIPanelBase::StateMachineEventCallback(const std::string& eventName) {
    if (eventName == EVENT_SHOW_ENDED) OnShowAnimationEnded();
    else if (eventName == EVENT_HIDE_ENDED) OnHideAnimationEnded();
}

void UIPanelBase::StopAnimations() {
    engine::Tweens::Kill(GetCanvasGroup());
    if (m_WindowTrans) engine::Tweens::Kill(m_WindowTrans);
}

void UIPanelBase::OnShow() {
    engine::CanvasGroup* group = GetCanvasGroup();
    group->SetBlocksRaycasts(true);
    m_State = State::Showing;
    GetGameObject()->SetActive(true);
    // A show may interrupt a running hide, whose fade would otherwise complete and deactivate the
    // panel again.
    StopAnimations();
    switch (GetAnimationType()) {
        // Without an animation the ended callback runs here, ahead of the started callback and
        // OnShowing below, and the two animation hooks are not called.
        case AnimationType::None:
            m_State = State::Show;
            RunOnce(showEndedCallback);
            break;
        case AnimationType::Default: {
            if (m_WindowTrans) {
                m_WindowTrans->SetLocalScale(engine::Vector3::One() * WINDOW_HALF);
                Scale(m_WindowTrans, 1.0f, WINDOW_SHOW_SECONDS).SetEase(Ease::OutBack).SetClock(TimeKind::Unscaled);
            }
            group->SetAlpha(0);
            // The panel may be destroyed before the fade completes; the reference then tests false
            // and nothing is called. The fade alone decides the end: it takes 0.25 s, so the ended
            // callback runs while the 0.3 s window scale still has about 0.05 s to go.
            engine::Ref<UIPanelBase> self(this);
            Fade(group, 1.0f, FADE_SECONDS).SetClock(TimeKind::Unscaled).OnComplete([self] {
                if (self) self->OnShowAnimationEnded();
            });
            OnShowAnimationStarted();
            break;
        }
        case AnimationType::Animator: {
            engine::Animator* animator = GetAnimator();
            if (!animator)
                throw std::runtime_error("Panel " + GetGameObject()->Name() +
                                         " animates with an animator but has none");
            // The end is reported from outside, as "ShowEnded" through StateMachineEventCallback.
            animator->Play(ANI_NAME_SHOW);
            OnShowAnimationStarted();
            break;
        }
        // Nothing here ends a custom animation: the panel's own code has to call
        // OnShowAnimationEnded, or the state stays Showing.
        case AnimationType::Custom:
            OnShowAnimationStarted();
            break;
    }
    // Panels without a "Window" child make no sound, whatever name is set.
    if (m_WindowTrans) PlaySound(AudioOnShow());
    RunOnce(showStartedCallback);
    OnShowing.Invoke();
}

void UIPanelBase::OnShowAnimationEnded() {
    // Set before the callback, which therefore already reads Show.
    m_State = State::Show;
    RunOnce(showEndedCallback);
}

void UIPanelBase::OnHide() {
    engine::CanvasGroup* group = GetCanvasGroup();
    // Input is cut off first, so the panel takes no clicks while it animates out.
    group->SetBlocksRaycasts(false);
    m_State = State::Hiding;
    RunOnce(hideStartedCallback);
    OnHiding.Invoke();
    switch (GetAnimationType()) {
        case AnimationType::None:
            m_State = State::Hide;
            GetGameObject()->SetActive(false);
            RunOnce(hideEndedCallback);
            break;
        case AnimationType::Default: {
            // Stops a fade-in that is still running, so that two fades do not drive the same
            // alpha.
            engine::Tweens::Kill(group);
            engine::Ref<UIPanelBase> self(this);
            Fade(group, 0.0f, FADE_SECONDS).SetClock(TimeKind::Unscaled).OnComplete([self] {
                if (self) self->OnHideAnimationEnded();
            });
            // Shrinks over the same 0.25 s as the fade, so both finish together.
            if (m_WindowTrans)
                Scale(m_WindowTrans, WINDOW_HALF, FADE_SECONDS).SetEase(Ease::InBack).SetClock(TimeKind::Unscaled);
            OnHideAnimationStarted();
            break;
        }
        case AnimationType::Animator: {
            engine::Animator* animator = GetAnimator();
            if (!animator)
                throw std::runtime_error("Panel " + GetGameObject()->Name() +
                                         " animates with an animator but has none");
            animator->Play(ANI_NAME_HIDE);
            OnHideAnimationStarted();
            break;
        }
        // As with a custom show, the panel must call OnHideAnimationEnded itself; until then it
        // stays active and in Hiding.
        case AnimationType::Custom:
            OnHideAnimationStarted();
            break;
    }
    if (m_WindowTrans) PlaySound(AudioOnHide());
}

void UIPanelBase::OnHideAnimationEnded() {
    // The callback sees the state Hide while the object is still active; deactivation comes last.
    m_State = State::Hide;
    RunOnce(hideEndedCallback);
    GetGameObject()->SetActive(false);
}

// ---- shared window animation ----

void UIPanelExtension::Show(engine::GameObject* object, std::function<void()> callback,
                            const std::string& defaultAudio) {
    // A null object is ignored and the callback is not called.
    if (!object) return;
    object->SetActive(true);
    if (engine::RectTransform* window = WindowOf(object)) {
        window->SetLocalScale(engine::Vector3::One() * WINDOW_HALF);
        Scale(window, 1.0f, FADE_SECONDS).SetEase(Ease::OutBack).SetClock(TimeKind::Unscaled);
        PlaySound(defaultAudio);
    }
    auto* group = object->GetOrAddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(true);
    // The fade of an earlier Hide would deactivate the object at its end, so it is stopped before
    // the new one starts.
    engine::Tweens::Kill(group);
    group->SetAlpha(0);
    auto tween = Fade(group, 1.0f, FADE_SECONDS).SetClock(TimeKind::Unscaled);
    if (callback) tween.OnComplete(std::move(callback));
}

void UIPanelExtension::Hide(engine::GameObject* object, std::function<void()> callback,
                            const std::string& defaultAudio) {
    if (!object) return;
    if (engine::RectTransform* window = WindowOf(object)) {
        engine::Tweens::Kill(window);
        Scale(window, WINDOW_HALF, FADE_SECONDS).SetEase(Ease::InBack).SetClock(TimeKind::Unscaled);
        PlaySound(defaultAudio);
    }
    auto* group = object->GetOrAddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    engine::Tweens::Kill(group);
    // Guards against the object being destroyed during the fade: the callback still runs, only the
    // deactivation is skipped.
    engine::Ref<engine::GameObject> target(object);
    Fade(group, 0.0f, FADE_SECONDS).SetClock(TimeKind::Unscaled).OnComplete([target, callback = std::move(callback)] {
        if (callback) callback();
        if (target) target->SetActive(false);
    });
}

// ---- animator state reports ----

namespace {
// The result is stored in the caller's own reference, so the parents are searched again only while
// that reference is empty.
engine::Ref<UIPanelBase> FindTarget(engine::Ref<UIPanelBase>& cached, const engine::Component* from) {
    if (!cached) cached = from->GetComponentInParent<UIPanelBase>();
    return cached;
}
}  // namespace

UIPanelBase* UIShowEndedBehaviour::TargetPanel() { return FindTarget(m_TargetUIPanel, this).Get(); }

void UIShowEndedBehaviour::OnEnable() {
    m_Animator = GetComponent<engine::Animator>();
    if (m_Animator)
        m_Listener = m_Animator->stateEntered.AddListener(
            [this](int layer, const std::string& state) { OnStateEntered(layer, state); });
}

// The listener captures this, so it must not outlive the enabled component; OnEnable adds a new
// one.
void UIShowEndedBehaviour::OnDisable() { m_Listener.Dispose(); }

// Entering "Show" arms one report for Update; m_HasSend starts as true, so nothing is sent before
// the first entry. The TargetPanel call only fills the cache.
void UIShowEndedBehaviour::OnStateEntered(int layer, const std::string& state) {
    if (state != UIPanelBase::ANI_NAME_SHOW) return;
    TargetPanel();
    m_Layer = layer;
    m_HasSend = false;
}

void UIShowEndedBehaviour::Update() {
    if (m_HasSend || !m_Animator) return;
    engine::AnimatorStateInfo info = m_Animator->GetCurrentAnimatorStateInfo(m_Layer);
    if (!info.IsName(UIPanelBase::ANI_NAME_SHOW)) return;
    // A normalized time of 1 is one full pass: 0.25 s into a 0.5 s clip gives 0.5 and waits. A
    // state of zero length ends at once.
    if (info.length > 0 && info.normalizedTime < 1) return;
    // Set before the report, so that an entry into "Show" caused by the report can arm the next
    // one without being overwritten.
    m_HasSend = true;
    if (UIPanelBase* panel = TargetPanel()) panel->StateMachineEventCallback(UIPanelBase::EVENT_SHOW_ENDED);
}

void UIHideEndedBehaviour::OnEnable() {
    m_Animator = GetComponent<engine::Animator>();
    if (!m_Animator) return;
    // The trigger is leaving the state, not reaching the end of its clip, so the animator needs a
    // transition out of "Hide" for the panel to finish hiding.
    m_Listener = m_Animator->stateExited.AddListener([this](int, const std::string& state) {
        if (state != UIPanelBase::ANI_NAME_HIDE) return;
        UIPanelBase* panel = FindTarget(m_TargetUIPanel, this).Get();
        // Playing "Show" over a running hide also leaves "Hide"; that must not end the new show.
        if (panel && panel->GetState() == UIPanelBase::State::Hiding)
            panel->StateMachineEventCallback(UIPanelBase::EVENT_HIDE_ENDED);
    });
}

void UIHideEndedBehaviour::OnDisable() { m_Listener.Dispose(); }

}  // namespace game
