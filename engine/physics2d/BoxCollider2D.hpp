// A 2D box collider: the rectangle a body or a touch area occupies, in local units around its offset.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class BoxCollider2D : public Component {
public:
    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size) { m_Size = size; }
    Vector2 Offset() const { return m_Offset; }
    void SetOffset(Vector2 offset) { m_Offset = offset; }

private:
    Vector2 m_Size{1, 1};
    Vector2 m_Offset{};
};

}  // namespace engine
