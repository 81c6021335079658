/*
 * Moves scroll views either at once or through a tween, and offers a few layout and focus
 * shortcuts. ScrollToTop and ScrollToBottom share ScrollVerticalTo, while ScrollToCenter works out
 * a target for both axes. The tweens are tied to the scroll view as their target, so that a later
 * centring can stop them.
 */
#include "game/ui/UIExtensions.hpp"

#include <cassert>

#include "engine/tween/Tween.hpp"
#include "engine/ui/Layout.hpp"

namespace game {

namespace {
// The position along one axis that brings the child's centre to the viewport's centre; an axis
// whose content is exactly as large as the viewport has nowhere to go and keeps its position.
float CenteredPosition(float current, float viewportCentre, float childCentre, float contentSize, float viewportSize) {
    // The range is the distance the content can travel. With content 1000, viewport 400, position
    // 0.5 and a child 150 above the viewport's centre at 0, the result is 0.5 + 150 / 600 = 0.75.
    // The clamp stops at an end when the child lies too near it to be centred.
    const float range = contentSize - viewportSize;
    if (range == 0) return current;
    return engine::Mathf::Clamp01(current - (viewportCentre - childCentre) / range);
}
}  // namespace

void UIExtensions::ScrollToTop(engine::ScrollRect* scrollRect, bool useTween, float tweenDuration, bool forceRebuild) {
    ScrollVerticalTo(scrollRect, 1, useTween, tweenDuration, forceRebuild);
}

void UIExtensions::ScrollToBottom(engine::ScrollRect* scrollRect, bool useTween, float tweenDuration,
                                  bool forceRebuild) {
    ScrollVerticalTo(scrollRect, 0, useTween, tweenDuration, forceRebuild);
}

void UIExtensions::ScrollVerticalTo(engine::ScrollRect* scrollRect, float position, bool useTween, float tweenDuration,
                                    bool forceRebuild) {
    assert(scrollRect);
    // Comes before the position is set, because a normalized position is a fraction of the scroll
    // range and the rebuild can change that range.
    if (forceRebuild) ForceRebuildContent(scrollRect);
    if (!useTween) {
        scrollRect->SetVerticalNormalizedPosition(position);
        return;
    }
    engine::Tweens::To([scrollRect] { return scrollRect->VerticalNormalizedPosition(); },
                       [scrollRect](float v) { scrollRect->SetVerticalNormalizedPosition(v); }, position, tweenDuration)
        .SetTarget(scrollRect);
}

void UIExtensions::ForceRebuildContent(engine::ScrollRect* scrollRect) {
    assert(scrollRect);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(scrollRect->Content());
}

void UIExtensions::ScrollToCenter(engine::ScrollRect* scrollRect, engine::RectTransform* child, bool useTween,
                                  float tweenDuration) {
    assert(scrollRect && child);
    engine::RectTransform* viewport = scrollRect->Viewport();
    engine::RectTransform* content = scrollRect->Content();
    const engine::Vector2 b = child->RectIn(viewport).Center();
    const engine::Vector3 scale = content->LocalScale();
    // The content's size is in its own units, so its scale is applied to compare it with the
    // viewport: 1000 at scale 0.5 counts as 500.
    const engine::Vector2 c{content->Size().x * scale.x, content->Size().y * scale.y};
    const engine::Rect v = viewport->GetRect();
    const engine::Vector2 current = scrollRect->NormalizedPosition();
    // An axis the view does not scroll keeps its current position.
    const engine::Vector2 target{
        scrollRect->Horizontal() ? CenteredPosition(current.x, v.Center().x, b.x, c.x, v.width) : current.x,
        scrollRect->Vertical() ? CenteredPosition(current.y, v.Center().y, b.y, c.y, v.height) : current.y};
    if (!useTween) {
        scrollRect->SetNormalizedPosition(target);
        return;
    }
    // Stops an earlier tween on this scroll view, one from ScrollToTop included, so that two
    // tweens do not write the position in turn.
    engine::Tweens::Kill(scrollRect);
    engine::Tweens::To([scrollRect] { return scrollRect->NormalizedPosition(); },
                       [scrollRect](engine::Vector2 p) { scrollRect->SetNormalizedPosition(p); }, target, tweenDuration)
        .SetTarget(scrollRect);
}

// A null root is allowed and gives false. The result tells whether a scroll view was found, not
// whether it can now be dragged.
bool UIExtensions::SetScrollable(engine::GameObject* root, bool scrollable) {
    auto* scroll = root ? root->GetComponentInChildren<engine::ScrollRect>(true) : nullptr;
    if (scroll) scroll->SetEnabled(scrollable);
    return scroll != nullptr;
}

void UIExtensions::FillParent(engine::RectTransform* rect) {
    assert(rect);
    rect->StretchToParent();
}

void UIExtensions::FocusInputField(engine::RichTextInputField* inputField) {
    assert(inputField);
    inputField->ActivateInputField();
    inputField->MoveTextEnd(false);
}

}  // namespace game
