// The pooled rising label of damage numbers, heals, misses and hints: it rises, shrinks and fades, all
// divided by its time scale, then returns to its pool by itself. Setters return the text so calls chain.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class FloatingText : public engine::Component {
public:
    static constexpr int DEFAULT_FONT_SIZE = 40;
    static constexpr float DEFAULT_FLOATING_DURATION = 1.2f;
    static constexpr float DEFAULT_FLOATING_HEIGHT = 80;
    static inline const engine::Vector3 DEFAULT_FLOATING_OFFSET{0, 0.2f, 0};

    static FloatingText* Create();
    static FloatingText* Create(engine::Transform* target, engine::Color color, engine::Vector2 floatingPosition);
    static FloatingText* Create(engine::Transform* target, engine::Color color, float height);
    // Drifts sideways by up to height / 2 either way; the draw comes from `rng`.
    static FloatingText* CreateWithRandomDirection(engine::Transform* target, engine::Color color, float height,
                                                   std::mt19937_64& rng);

    FloatingText* Reset();
    FloatingText* SetTarget(engine::Transform* target, engine::Vector3 offset);
    FloatingText* SetTarget(engine::Transform* target) { return SetTarget(target, DEFAULT_FLOATING_OFFSET); }
    FloatingText* SetColor(engine::Color color);
    FloatingText* SetFloatingPosition(engine::Vector2 position);
    FloatingText* SetParent(engine::Transform* parent);
    FloatingText* SetTimeScale(float timeScale);
    FloatingText* SetFontSize(int size);
    FloatingText* SetFontStyle(FontStyle style);
    FloatingText* SetFloatingDuration(float seconds);
    FloatingText* OnComplete(std::function<void()> action);
    void Show(const std::string& text);
    // Shows after `delay` / time scale seconds of game time (just `delay` at a time scale of 0 or less).
    void Show(const std::string& text, float delay);

    static engine::RectTransform* container();
    static engine::ObjectPool<FloatingText>& floatingTextPool();
    engine::RectTransform* rectTransform() const { return GetGameObject()->GetRectTransform(); }
    engine::Text* label();
    engine::CanvasGroup* canvasGroup();
    engine::Vector2 floatingRelativePosition() const { return m_FloatingRelativePosition; }
    float floatingDuration() const { return m_FloatingDuration; }
    float timeScale() const { return m_TimeScale; }
    FontStyle fontStyle() const { return m_FontStyle; }

private:
    void Finish();

    std::function<void()> m_OnCompleteCallback;
    engine::Vector2 m_FloatingRelativePosition{0, 100};
    float m_FloatingDuration = DEFAULT_FLOATING_DURATION;
    float m_TimeScale = 1;
    FontStyle m_FontStyle = FontStyle::BoldAndItalic;
    engine::Ref<engine::Text> m_Label;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Disposable m_DelayedShow;
    engine::Tween m_Move, m_Scale, m_Fade;
};

}  // namespace game
