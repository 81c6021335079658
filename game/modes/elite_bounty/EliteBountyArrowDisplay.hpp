// The arrows at the chapter map's edges that point to the elite entrance while it lies outside the view.
#pragma once

#include "engine/core/GameObject.hpp"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class ChapterPoint;

class EliteBountyArrowDisplay : public engine::Component {
public:
    // No point forgets the target. The content is the point's grandparent, the view its parent.
    void SetEntrance(ChapterPoint* point);
    // The target's x in the view.
    float targetX() const;

    engine::GameObject* m_LeftArrow = nullptr;
    engine::GameObject* m_RightArrow = nullptr;

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> m_Target, m_Content, m_View;
};

}  // namespace game
