// The base of every panel: layer and show rules, the five-state life cycle, show and hide animations
// in unscaled time, one-shot callbacks, the hooks a panel overrides; and the helpers around it.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/anim/Animator.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ui/UILayer.hpp"

namespace game {

// The simple (unqualified) class name of T: a panel's name and content address.
std::string SimpleClassName(const std::type_info& type);
template <class T>
const std::string& PanelName() {
    static const std::string name = SimpleClassName(typeid(T));
    return name;
}

class UIPanelBase : public engine::Component {
public:
    enum class AnimationType { None = 0, Default = 1, Animator = 2, Custom = 3 };
    enum class State { Showing = 0, Show = 1, Pause = 2, Hiding = 3, Hide = 4 };

    static constexpr const char* ANI_NAME_SHOW = "Show";
    static constexpr const char* ANI_NAME_HIDE = "Hide";
    static constexpr const char* EVENT_SHOW_ENDED = "ShowEnded";
    static constexpr const char* EVENT_HIDE_ENDED = "HideEnded";
    static constexpr const char* AUDIO_SHOW = "Show01";
    static constexpr const char* AUDIO_HIDE = "Hide01";

    using Callback = std::function<void()>;

    // Properties; concrete panels fix theirs by overriding the getters.
    virtual UILayer Layer() const { return m_Layer; }
    virtual void SetLayer(UILayer layer) { m_Layer = layer; }
    virtual bool AllowForceShow() const { return m_AllowForceShow; }
    virtual void SetAllowForceShow(bool on) { m_AllowForceShow = on; }
    virtual bool DontDestroyOnClean() const { return m_DontDestroyOnClean; }
    virtual void SetDontDestroyOnClean(bool on) { m_DontDestroyOnClean = on; }
    virtual AnimationType GetAnimationType() const { return m_AnimationType; }
    virtual void SetAnimationType(AnimationType type) { m_AnimationType = type; }
    // The object is active, also while it is still animating out.
    virtual bool IsShow() const;
    virtual const std::string& AudioOnShow() const { return m_AudioOnShow; }
    virtual void SetAudioOnShow(std::string name) { m_AudioOnShow = std::move(name); }
    virtual const std::string& AudioOnHide() const { return m_AudioOnHide; }
    virtual void SetAudioOnHide(std::string name) { m_AudioOnHide = std::move(name); }

    State GetState() const { return m_State; }
    void SetState(State state) { m_State = state; }
    // The object's animator (updates switched to unscaled time), or null.
    engine::Animator* GetAnimator();
    // The object's canvas group, added when missing.
    engine::CanvasGroup* GetCanvasGroup();

    void HideSelf();
    void Pause();
    void Resume();
    void Refresh();
    // The manager's show step: OnShow then OnRefresh; on an exception the panel is released and false returned.
    bool InternalShow();
    // The manager's hide step: OnHide; an exception is logged.
    void InternalHide();
    // "ShowEnded" and "HideEnded" end the running animation; other names do nothing.
    void StateMachineEventCallback(const std::string& eventName);

    // Single slots: a new registration replaces the last; each is cleared when it runs.
    Callback showStartedCallback;
    Callback showEndedCallback;
    Callback hideStartedCallback;
    Callback hideEndedCallback;
    engine::Event<> OnShowing;
    engine::Event<> OnHiding;

protected:
    virtual void OnAwake() {}
    virtual void OnShow();
    virtual void OnShowAnimationStarted() {}
    virtual void OnShowAnimationEnded();
    virtual void OnHide();
    virtual void OnHideAnimationStarted() {}
    virtual void OnHideAnimationEnded();
    virtual void OnRefresh() {}
    virtual void OnPause() { m_State = State::Pause; }
    virtual void OnResume();

    void Awake() final;

    engine::RectTransform* m_WindowTrans = nullptr;  // the direct child "Window", or null

private:
    void StopAnimations();

    UILayer m_Layer = UILayer::Normal;
    bool m_AllowForceShow = false;
    bool m_DontDestroyOnClean = false;
    AnimationType m_AnimationType = AnimationType::Default;
    State m_State = State::Hide;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::string m_AudioOnShow = AUDIO_SHOW;
    std::string m_AudioOnHide = AUDIO_HIDE;
};

// A panel whose content needs only the base.
class EmptyPanel : public UIPanelBase {};

// Chainable registration of the one-shot callbacks, and the shared "Window" animation for any object.
class UIPanelExtension {
public:
    template <class T>
    static T* OnShowStarted(T* panel, UIPanelBase::Callback callback);
    template <class T>
    static T* OnShowEnded(T* panel, UIPanelBase::Callback callback);
    template <class T>
    static T* OnHideStarted(T* panel, UIPanelBase::Callback callback);
    template <class T>
    static T* OnHideEnded(T* panel, UIPanelBase::Callback callback);

    static void Show(engine::GameObject* object, std::function<void()> callback = {},
                     const std::string& defaultAudio = UIPanelBase::AUDIO_SHOW);
    static void Hide(engine::GameObject* object, std::function<void()> callback = {},
                     const std::string& defaultAudio = UIPanelBase::AUDIO_HIDE);
};

// On the animator's object: reports the end of the "Show" state once per entry.
class UIShowEndedBehaviour : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnStateEntered(int layer, const std::string& state);
    UIPanelBase* TargetPanel();

    engine::Ref<UIPanelBase> m_TargetUIPanel;
    bool m_HasSend = true;
    int m_Layer = 0;
    engine::Ref<engine::Animator> m_Animator;
    engine::Subscription m_Listener;
};

// On the animator's object: reports "HideEnded" when the animator leaves the "Hide" state.
class UIHideEndedBehaviour : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<UIPanelBase> m_TargetUIPanel;
    engine::Ref<engine::Animator> m_Animator;
    engine::Subscription m_Listener;
};

// ---- templates ----

template <class T>
T* UIPanelExtension::OnShowStarted(T* panel, UIPanelBase::Callback callback) {
    if (panel) panel->showStartedCallback = std::move(callback);
    return panel;
}
template <class T>
T* UIPanelExtension::OnShowEnded(T* panel, UIPanelBase::Callback callback) {
    if (panel) panel->showEndedCallback = std::move(callback);
    return panel;
}
template <class T>
T* UIPanelExtension::OnHideStarted(T* panel, UIPanelBase::Callback callback) {
    if (panel) panel->hideStartedCallback = std::move(callback);
    return panel;
}
template <class T>
T* UIPanelExtension::OnHideEnded(T* panel, UIPanelBase::Callback callback) {
    if (panel) panel->hideEndedCallback = std::move(callback);
    return panel;
}

}  // namespace game
