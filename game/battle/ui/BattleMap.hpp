// The scrolling battle background: layers whose repeating textures slide while the team walks on.
#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace game {

// Shifts the texture drawn by the image on its object; the texture repeats, so only the fraction shows.
class TextureOffsetEffect : public engine::Component {
public:
    engine::Vector2 offset{};
};

class BattleMapLayer : public engine::Component {
public:
    // Tweens the horizontal offset by m_ScrollDelta from where it stands, linear.
    void Scroll(float duration, bool ignoreTimescale);
    float offsetX() const { return m_OffsetComponent ? m_OffsetComponent->offset.x : 0.0f; }

    float m_ScrollDelta = 0.4f;  // per layer: far layers move less

protected:
    void Awake() override;

private:
    engine::Ref<TextureOffsetEffect> m_OffsetComponent;
};

class BattleMap : public engine::Component {
public:
    void Scroll(float duration, bool ignoreTimescale);
    const std::vector<engine::Ref<BattleMapLayer>>& layers() const { return m_MapLayers; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<BattleMapLayer>> m_MapLayers;
};

}  // namespace game
