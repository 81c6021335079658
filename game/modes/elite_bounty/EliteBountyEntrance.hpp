// The tracked bounty's entrance on a chapter point: the boss figure and the button that starts the
// elite battle, kept on the point's world position.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class ChapterPoint;
class SimpleSkeletonAnimator;

class EliteBountyEntrance : public engine::Component {
public:
    // Remembers the point; with a tracked bounty shows its boss.
    engine::Task<void> SetEntrance(ChapterPoint* point);
    engine::RectTransform* target() const { return m_ChapterPointRect.Get(); }

    engine::Transform* m_AnimatorRoot = nullptr;
    engine::Button* m_EntranceButton = nullptr;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> m_ChapterPointRect;
    SimpleSkeletonAnimator* m_Figure = nullptr;
    engine::Subscription m_Click;
};

}  // namespace game
