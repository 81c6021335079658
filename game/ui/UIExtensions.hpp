// Scroll-view and layout helpers: scroll to an end or to a child, rebuild a list now, fill the
// parent, focus a text field. Scroll animations run in game time with the default easing.
#pragma once

#include "engine/core/Transform.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace game {

class UIExtensions {
public:
    static constexpr float DEFAULT_TWEEN_DURATION = 0.25f;

    // Vertical position 1; with forceRebuild the content is laid out first, so a list just filled lands right.
    static void ScrollToTop(engine::ScrollRect* scrollRect, bool useTween = false,
                            float tweenDuration = DEFAULT_TWEEN_DURATION, bool forceRebuild = false);
    // Vertical position 0, otherwise as ScrollToTop.
    static void ScrollToBottom(engine::ScrollRect* scrollRect, bool useTween = false,
                               float tweenDuration = DEFAULT_TWEEN_DURATION, bool forceRebuild = false);
    // Lays out the content now, so its sizes are right in this frame.
    static void ForceRebuildContent(engine::ScrollRect* scrollRect);
    // Puts the child's centre at the viewport's centre as far as the content allows.
    static void ScrollToCenter(engine::ScrollRect* scrollRect, engine::RectTransform* child, bool useTween = false,
                               float tweenDuration = DEFAULT_TWEEN_DURATION);
    // Anchors (0, 0) to (1, 1) with no offsets: covers the parent.
    static void FillParent(engine::RectTransform* rect);
    // Lets the first scroll view at or below `root` be dragged, or not; false when there is none.
    static bool SetScrollable(engine::GameObject* root, bool scrollable);
    // Focuses the field for typing with the caret after the last character.
    static void FocusInputField(engine::RichTextInputField* inputField);

private:
    static void ScrollVerticalTo(engine::ScrollRect* scrollRect, float position, bool useTween, float tweenDuration,
                                 bool forceRebuild);
};

}  // namespace game
