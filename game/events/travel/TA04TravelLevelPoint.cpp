/*
 * Switches a point of the travel map between its three looks. Parts assigned beforehand are kept
 * and the others are found among the children; a state change then sets child objects, material,
 * label colour, sibling order and motion together. The motion shifts the anchored position itself,
 * so the resting position is remembered before the first tween starts.
 */
#include "game/events/travel/TA04TravelLevelPoint.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/EffectFactory.hpp"

namespace game {

namespace {
constexpr engine::Color TA04_POINT_GREY{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void TA04TravelLevelPoint::Awake() {
    engine::GameObject* go = GetGameObject();
    if (!m_ProtalObject) m_ProtalObject = go->FindChild(PORTAL);
    if (!m_LockObject) m_LockObject = go->FindChild(LOCK);
    if (!m_LevelLabelObject) m_LevelLabelObject = go->FindChild(LEVEL_LABEL);
    if (m_Labels.empty())
        for (engine::TextBase* label : go->GetComponentsInChildren<engine::TextBase>(true)) m_Labels.emplace_back(label);
}

engine::Image* TA04TravelLevelPoint::BGImage() {
    if (!m_BGImage) m_BGImage = GetGameObject()->GetComponent<engine::Image>();
    return m_BGImage.Get();
}

engine::RectTransform* TA04TravelLevelPoint::rectTransform() {
    if (!m_RectTransform) m_RectTransform = GetGameObject()->GetRectTransform();
    // StopTweens comes through here before SetState starts a tween, so the first position read is
    // the resting one.
    if (m_RectTransform && m_InitAnchoredPosition == engine::Vector2{})
        m_InitAnchoredPosition = m_RectTransform->AnchoredPosition();
    return m_RectTransform.Get();
}

void TA04TravelLevelPoint::SetLabelsColor(engine::Color color) {
    for (const auto& label : m_Labels)
        if (label) label->SetColor(color);
}

void TA04TravelLevelPoint::StopTweens() {
    if (engine::RectTransform* rect = rectTransform()) engine::Tweens::Kill(rect);
}

void TA04TravelLevelPoint::SetState(State state) {
    m_State = state;
    engine::Image* image = BGImage();
    const bool current = state == State::Current;
    if (m_ProtalObject) m_ProtalObject->SetActive(current);
    if (m_LockObject) m_LockObject->SetActive(state == State::Locked);
    if (m_LevelLabelObject) m_LevelLabelObject->SetActive(!current);
    // The bobbing loops without end and has to be killed on every change, or a repeated Current
    // would put a second tween on the same rect.
    StopTweens();
    switch (state) {
        case State::Unlocked:
            if (image) image->SetMaterialName({});
            SetLabelsColor(engine::Color::White());
            GetGameObject()->SetAsFirstSibling();
            break;
        case State::Locked:
            if (image) image->SetMaterialName(EffectFactory::UIGrayscale);
            SetLabelsColor(TA04_POINT_GREY);
            GetGameObject()->SetAsFirstSibling();
            break;
        case State::Current: {
            if (image) image->SetMaterialName(m_GlowMaterial);
            GetGameObject()->SetAsLastSibling();
            engine::RectTransform* rect = rectTransform();
            if (!rect) break;
            // The tween is relative to where it starts. Had the last one been killed at +5, the
            // point would bob between 5 and 13 instead of 0 and 8.
            rect->SetAnchoredPosition(m_InitAnchoredPosition);
            // The rect is set as the target because StopTweens finds the tween by it.
            engine::Tweens::AnchorPos(rect, {0, BOB_HEIGHT}, BOB_SECONDS)
                .SetRelative()
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetTarget(rect);
            break;
        }
    }
}

}  // namespace game
