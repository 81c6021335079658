/*
 * Shows short labels that rise from a target, shrink and fade, reusing them through one shared
 * pool. Create rents a text, puts it under a common container and restores its default settings;
 * the chained setters then place and style it, and Show starts three tweens, the last of which
 * hands it back through Finish. The container and the pool are statics built on first use and
 * dropped by the reset hook. After Finish the text may already serve another caller, so a pointer
 * to it must not be kept.
 */
#include "game/battle/view/FloatingText.hpp"

#include <memory>

#include "engine/core/ResetRegistry.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/TransformExtensions.hpp"
#include "game/ui/UIExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The built-in template: a bold label on a canvas group, pivot at its bottom centre.
class FloatingTextPool final : public engine::ObjectPool<FloatingText> {
public:
    // Parent of the waiting texts, made on first use. It needs the shared container, which is
    // created along the way if it does not exist yet.
    engine::Transform* Holder() {
        if (!m_Holder) {
            engine::GameObject* holder =
                engine::GameObject::CreateUI("FloatingTextPool", FloatingText::container()->GetGameObject());
            TransformExtensions::Reset(holder->GetTransform());
            m_Holder = holder->GetTransform();
        }
        return m_Holder.Get();
    }

protected:
    FloatingText* CreateInstance() override {
        engine::GameObject* go = engine::GameObject::CreateUI("FloatingText", Holder()->GetGameObject());
        go->GetRectTransform()->SetPivot({0.5f, 0});
        auto* text = go->AddComponent<engine::Text>();
        // Without an interface manager the component keeps the font it was created with.
        text->SetFont(UIManager::Available() ? UIManager::DefaultFont().name : text->Font());
        text->SetFontSize(FloatingText::DEFAULT_FONT_SIZE);
        text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
        text->SetAlignment(engine::TextAnchor::LowerCenter);
        // The label and its canvas group both let clicks through, so a number passing over a
        // button does not block it.
        text->SetRaycastTarget(false);
        go->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
        auto* floating = go->AddComponent<FloatingText>();
        go->SetActive(false);
        return floating;
    }
    void OnBeforeReturn(FloatingText* instance) override {
        engine::ObjectPool<FloatingText>::OnBeforeReturn(instance);
        // A rented text hangs under the container or under the target's canvas. Bringing it back
        // to the holder keeps it from being destroyed together with that canvas.
        instance->GetGameObject()->SetParent(Holder()->GetGameObject(), false);
    }

private:
    engine::Ref<engine::Transform> m_Holder;
};

engine::Ref<engine::RectTransform> s_Container;
std::unique_ptr<FloatingTextPool> s_FloatingTextPool;

// Both statics are rebuilt on demand, so after a reset the next text starts with a new container
// and a new pool.
const engine::ResetHook s_FloatingTextReset{"FloatingText", [] {
                                    s_FloatingTextPool.reset();
                                    s_Container.Reset();
                                }};

}  // namespace

engine::RectTransform* FloatingText::container() {
    if (!s_Container) {
        engine::RectTransform* root = UIManager::RootPanel();
        engine::GameObject* go =
            engine::GameObject::CreateUI("FloatingTextContainer", root ? root->GetGameObject() : nullptr);
        // First among its siblings, the container is drawn behind the other children of the root
        // panel.
        go->SetAsFirstSibling();
        UIExtensions::FillParent(go->GetRectTransform());
        s_Container = go->GetRectTransform();
    }
    return s_Container.Get();
}

engine::ObjectPool<FloatingText>& FloatingText::floatingTextPool() {
    if (!s_FloatingTextPool) s_FloatingTextPool = std::make_unique<FloatingTextPool>();
    return *s_FloatingTextPool;
}

FloatingText* FloatingText::Create() {
    FloatingText* text = floatingTextPool().Rent();
    text->GetGameObject()->SetParent(container()->GetGameObject(), false);
    TransformExtensions::Reset(text->GetTransform());
    return text->Reset();
}

FloatingText* FloatingText::Create(engine::Transform* target, engine::Color color, engine::Vector2 floatingPosition) {
    FloatingText* text = Create();
    // The target is set after Create has parented the text to the container, because SetTarget may
    // move it on to the target's canvas.
    text->SetTarget(target)->SetColor(color);
    text->m_FloatingRelativePosition = floatingPosition;
    return text;
}

FloatingText* FloatingText::Create(engine::Transform* target, engine::Color color, float height) {
    return Create(target, color, engine::Vector2{0, height});
}

FloatingText* FloatingText::CreateWithRandomDirection(engine::Transform* target, engine::Color color, float height,
                                                      std::mt19937_64& rng) {
    // A height of 80 gives a sideways drift from -40 up to 40.
    float x = std::uniform_real_distribution<float>(-height / 2, height / 2)(rng);
    return Create(target, color, engine::Vector2{x, height});
}

// Undoes what an earlier user of the pooled text may have set: duration, font size, font style and
// time scale.
FloatingText* FloatingText::Reset() {
    m_FloatingDuration = DEFAULT_FLOATING_DURATION;
    label()->SetFontSize(DEFAULT_FONT_SIZE);
    m_FontStyle = FontStyle::BoldAndItalic;
    m_TimeScale = 1;
    return this;
}

namespace {

// Without a camera the world x and y are taken as screen units.
engine::Vector2 ScreenPoint(const engine::Camera* camera, engine::Vector3 world) {
    return camera ? engine::Vector2(camera->WorldToScreenPoint(world)) : engine::Vector2(world);
}

// The first canvas under the top of the target's hierarchy.
engine::Canvas* CanvasOfRoot(const engine::Transform* target) {
    engine::GameObject* root = target->GetGameObject();
    while (root->Parent()) root = root->Parent();
    return root->GetComponentInChildren<engine::Canvas>();
}

}  // namespace

// Turns the target's world position into a place for the label. The way there depends on the
// canvas the target is drawn on; a null target leaves the text where it is.
FloatingText* FloatingText::SetTarget(engine::Transform* target, engine::Vector3 offset) {
    if (!target) return this;
    const engine::Vector3 point = target->Position() + offset;
    // Only a target with a rect transform can belong to a canvas. Any other is a world object and
    // is projected through the main camera.
    engine::Canvas* canvas = target->GetGameObject()->GetRectTransform() ? CanvasOfRoot(target) : nullptr;
    engine::Vector2 screen;
    if (!canvas) {
        screen = ScreenPoint(engine::Camera::Main(), point);
    } else {
        switch (canvas->GetRenderMode()) {
            case engine::RenderMode::ScreenSpaceCamera:
                // This canvas is drawn by its own camera, so the point has to be projected through
                // that one and not the main camera.
                screen = ScreenPoint(canvas->WorldCamera(), point);
                GetGameObject()->SetParent(canvas->GetGameObject(), false);
                break;
            case engine::RenderMode::ScreenSpaceOverlay:
                // An overlay target is already in screen units: the text sits on it, without the offset.
                GetGameObject()->SetParent(canvas->GetGameObject(), false);
                GetTransform()->SetPosition(target->Position());
                return this;
            case engine::RenderMode::WorldSpace:
                screen = ScreenPoint(engine::Camera::Main(), point);
                break;
        }
    }
    // The screen point as a local point of the container, seen through the interface's camera.
    engine::Camera* uiCamera = UIManager::WorldCamera();
    // With no interface camera, screen units serve directly as world units.
    engine::Vector3 world =
        uiCamera ? uiCamera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vector3{screen.x, screen.y, 0};
    engine::Vector3 local = container()->InverseTransformPoint(world);
    rectTransform()->SetAnchoredPosition({local.x, local.y});
    return this;
}

FloatingText* FloatingText::SetColor(engine::Color color) {
    label()->SetColor(color);
    return this;
}

FloatingText* FloatingText::SetFloatingPosition(engine::Vector2 position) {
    m_FloatingRelativePosition = position;
    return this;
}

FloatingText* FloatingText::SetParent(engine::Transform* parent) {
    GetGameObject()->SetParent(parent ? parent->GetGameObject() : nullptr, true);
    return this;
}

FloatingText* FloatingText::SetTimeScale(float timeScale) {
    m_TimeScale = timeScale;
    return this;
}

FloatingText* FloatingText::SetFontSize(int size) {
    label()->SetFontSize(static_cast<float>(size));
    return this;
}

FloatingText* FloatingText::SetFontStyle(FontStyle style) {
    m_FontStyle = style;
    return this;
}

FloatingText* FloatingText::SetFloatingDuration(float seconds) {
    m_FloatingDuration = seconds;
    return this;
}

// Holds one action at a time: a second call replaces the first. Finish uses it up, so it does not
// carry over to the next user of the text.
FloatingText* FloatingText::OnComplete(std::function<void()> action) {
    m_OnCompleteCallback = std::move(action);
    return this;
}

engine::Text* FloatingText::label() {
    if (!m_Label) m_Label = GetGameObject()->GetComponent<engine::Text>();
    return m_Label.Get();
}

engine::CanvasGroup* FloatingText::canvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
    return m_CanvasGroup.Get();
}

// With the default 1.2 seconds the rise takes 0.9, the fade waits 0.9 and then runs 0.3, and the
// shrinking to 0.7 spans the full 1.2, so fade and shrinking end together. The settings are read
// here, so duration, travel and time scale must be set before.
void FloatingText::Show(const std::string& text) {
    const float d = m_FloatingDuration;
    label()->SetText(text);
    engine::RectTransform* rect = rectTransform();
    // A pooled text ended its last run at scale 0.7 and alpha 0, so both are restored before the
    // tweens start.
    GetTransform()->SetLocalScale(engine::Vector3::One());
    canvasGroup()->SetAlpha(1);
    // The travel is relative to the anchored position of this moment, so SetTarget has to come
    // before Show. OutBack carries the text a little past the end and back.
    m_Move = engine::Tweens::AnchorPos(rect, m_FloatingRelativePosition, 0.75f * d)
                 .SetRelative()
                 .SetEase(engine::Ease::OutBack);
    m_Move.SetTimeScale(m_TimeScale);
    m_Scale = engine::Tweens::Scale(GetTransform(), 0.7f, d);
    m_Scale.SetTimeScale(m_TimeScale);
    m_Fade = engine::Tweens::Fade(canvasGroup(), 0, 0.25f * d).SetDelay(0.75f * d);
    // The fade ends no earlier than the other tweens, so it is the one that finishes the text. The
    // reference guards against a text destroyed in the meantime.
    m_Fade.SetTimeScale(m_TimeScale).OnComplete([self = engine::Ref<FloatingText>(this)] {
        if (self) self->Finish();
    });
}

void FloatingText::Show(const std::string& text, float delay) {
    GetGameObject()->SetActive(false);
    // A delay of 1 second at time scale 2 waits 0.5. The test also avoids a division by zero.
    float wait = m_TimeScale > 0 ? delay / m_TimeScale : delay;
    m_DelayedShow = CommonUtils::DelaySecondDoAction(wait, [self = engine::Ref<FloatingText>(this), text] {
        if (!self) return;
        self->GetGameObject()->SetActive(true);
        self->Show(text);
    });
}

// Ends one use of the text: first the caller's action, then the return to the pool.
void FloatingText::Finish() {
    if (m_OnCompleteCallback) {
        // The action is moved out and the member emptied before the call, so an action set during
        // the callback is not wiped. The text is not yet back in the pool then, so a callback that
        // creates a new text gets a different one.
        auto callback = std::move(m_OnCompleteCallback);
        m_OnCompleteCallback = nullptr;
        callback();
    }
    floatingTextPool().Return(this);
}

}  // namespace game
