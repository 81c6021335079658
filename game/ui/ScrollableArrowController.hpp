// Arrows that show that a scroll view has more content in a direction; they pulse while shown.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace game {

class ScrollableArrowController : public engine::Component {
public:
    static constexpr float MIN_OVERFLOW = 5;  // units of content beyond the viewport before arrows show
    static constexpr float END_MARGIN = 0.02f;

    void RefreshHorizontalArrow();
    void RefreshVerticalArrow();
    // Refreshes the arrows of both enabled axes.
    void CheckShouldShowOnContentChanged();
    void OnScroll(engine::Vector2 position);

    // Content; each arrow is optional, an axis works only with both its arrows.
    bool useTween = true;
    engine::Ref<engine::GameObject> upArrow;
    engine::Ref<engine::GameObject> downArrow;
    engine::Ref<engine::GameObject> rightArrow;
    engine::Ref<engine::GameObject> leftArrow;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Pulse(engine::GameObject* arrow);

    engine::Ref<engine::ScrollRect> m_ScrollRect;
    bool m_HorizontalEnabled = false;
    bool m_VerticalEnabled = false;
    float m_PreviousContentSizeX = 0;
    float m_PreviousContentSizeY = 0;
    engine::Subscription m_ScrollListener;
};

}  // namespace game
