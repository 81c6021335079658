// The renderer of a sprite placed in the world (outside any canvas): it only holds the sprite's name.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"

namespace engine {

class SpriteRenderer : public Component {
public:
    // Sprite by content name; empty is none, which draws nothing.
    const std::string& Sprite() const { return m_Sprite; }
    void SetSprite(std::string name) { m_Sprite = std::move(name); }

private:
    std::string m_Sprite;
};

}  // namespace engine
