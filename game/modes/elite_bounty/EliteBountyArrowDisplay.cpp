/*
 * Each frame decides whether the entrance lies beyond the left or right edge of the view and shows
 * at most one arrow. SetEntrance must supply the point first; until then, or after a null point,
 * LateUpdate hides both arrows.
 */
#include "game/modes/elite_bounty/EliteBountyArrowDisplay.hpp"

#include "engine/core/Transform.hpp"
#include "game/progression/hub/ChapterPoint.hpp"

namespace game {

namespace {
constexpr float MARGIN = 0.25f;  // of the target's width, before an arrow shows

engine::RectTransform* RectParent(engine::Transform* t) {
    return t ? dynamic_cast<engine::RectTransform*>(t->Parent()) : nullptr;
}
}  // namespace

void EliteBountyArrowDisplay::SetEntrance(ChapterPoint* point) {
    m_Target = point ? point->rectTransform() : nullptr;
    if (!m_Target) return;
    m_Content = RectParent(RectParent(m_Target.Get()));
    m_View = RectParent(m_Content.Get());
    // World height is copied once per call, so the arrows keep it until SetEntrance runs again.
    const float y = m_Target->Position().y;
    for (engine::GameObject* arrow : {m_LeftArrow, m_RightArrow}) {
        if (!arrow) continue;
        engine::Transform* t = arrow->GetTransform();
        engine::Vector3 p = t->Position();
        p.y = y;
        t->SetPosition(p);
    }
}

// Shifts the target's x by half the content's width and the content's scroll offset. Local x -350
// in a 2000 wide content anchored at -700 gives -350 + 1000 - 700 = -50.
float EliteBountyArrowDisplay::targetX() const {
    const engine::RectTransform* target = m_Target.Get();
    const engine::RectTransform* content = m_Content.Get();
    if (!target) return 0;
    return target->LocalPosition().x + (content ? content->Size().x / 2 + content->AnchoredPosition().x : 0);
}

void EliteBountyArrowDisplay::LateUpdate() {
    const engine::RectTransform* target = m_Target.Get();
    bool left = false, right = false;
    if (target) {
        const float x = targetX();
        const float margin = MARGIN * target->Size().x;
        const float viewWidth = m_View ? m_View->Size().x : 0;
        // With a 100 wide target the margin is 25, so in an 800 wide view x = -50 shows the left
        // arrow and x = 830 the right one.
        left = x < -margin;
        right = !left && x > viewWidth + margin;
    }
    if (m_LeftArrow) m_LeftArrow->SetActive(left);
    if (m_RightArrow) m_RightArrow->SetActive(right);
}

}  // namespace game
