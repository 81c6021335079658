/*
 * Shows or hides a pair of arrows for each scroll axis. Start decides once which axes take part,
 * hides their arrows and subscribes to the scroll view. After that two paths lead to the same
 * refresh: the scroll listener when the position moves, and Update when the content's size
 * changes. The pulse tweens loop without end, so OnDestroy has to kill them.
 */
#include "game/ui/ScrollableArrowController.hpp"

#include <tuple>
#include "engine/core/Transform.hpp"

#include "engine/tween/Tween.hpp"

namespace game {

namespace {
void SetShown(engine::Ref<engine::GameObject>& arrow, bool shown) {
    if (arrow) arrow->SetActive(shown);
}
}  // namespace

void ScrollableArrowController::Start() {
    m_ScrollRect = GetComponent<engine::ScrollRect>();
    if (!m_ScrollRect) return;
    m_HorizontalEnabled = m_ScrollRect->Horizontal() && leftArrow && rightArrow;
    m_VerticalEnabled = m_ScrollRect->Vertical() && upArrow && downArrow;
    for (auto [enabled, first, second] : {std::tuple{m_HorizontalEnabled, &leftArrow, &rightArrow},
                                          std::tuple{m_VerticalEnabled, &upArrow, &downArrow}}) {
        if (!enabled) continue;
        for (auto* arrow : {first, second}) {
            SetShown(*arrow, false);
            if (useTween) Pulse(arrow->Get());
        }
    }
    m_ScrollListener = m_ScrollRect->onValueChanged.AddListener([this](engine::Vector2 p) { OnScroll(p); });
}

void ScrollableArrowController::Pulse(engine::GameObject* arrow) {
    // Swings between the arrow's own scale and 0.7, half a second each way; unscaled time keeps it
    // moving while the game's time scale is zero.
    engine::Tweens::Scale(arrow->GetTransform(), 0.7f, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetClock(engine::TimeKind::Unscaled);
}

void ScrollableArrowController::OnDestroy() {
    if (!useTween) return;
    for (auto* arrow : {&upArrow, &downArrow, &rightArrow, &leftArrow})
        if (*arrow) engine::Tweens::Kill((*arrow)->GetTransform());
}

void ScrollableArrowController::Update() {
    engine::RectTransform* content = m_ScrollRect ? m_ScrollRect->Content() : nullptr;
    if (!content) return;
    engine::Vector2 size = content->SizeDelta();
    bool changed = false;
    // The stored sizes start at 0, so the first non-zero content size brings the first refresh of
    // the arrows that Start hid.
    if (m_HorizontalEnabled && size.x != m_PreviousContentSizeX) {
        m_PreviousContentSizeX = size.x;
        changed = true;
    }
    if (m_VerticalEnabled && size.y != m_PreviousContentSizeY) {
        m_PreviousContentSizeY = size.y;
        changed = true;
    }
    if (changed) CheckShouldShowOnContentChanged();
}

void ScrollableArrowController::CheckShouldShowOnContentChanged() {
    if (m_HorizontalEnabled) RefreshHorizontalArrow();
    if (m_VerticalEnabled) RefreshVerticalArrow();
}

void ScrollableArrowController::OnScroll(engine::Vector2) { CheckShouldShowOnContentChanged(); }

void ScrollableArrowController::RefreshHorizontalArrow() {
    if (!m_ScrollRect) return;
    float p = m_ScrollRect->HorizontalNormalizedPosition();
    // Content 1000 wide in a viewport of 996 exceeds it by 4, below MIN_OVERFLOW, so both arrows
    // stay hidden whatever the position.
    bool overflows = m_ScrollRect->ContentSize().x - m_ScrollRect->ViewportSize().x >= MIN_OVERFLOW;
    SetShown(leftArrow, overflows && p > END_MARGIN);
    SetShown(rightArrow, overflows && p < 1 - END_MARGIN);
}

void ScrollableArrowController::RefreshVerticalArrow() {
    if (!m_ScrollRect) return;
    float p = m_ScrollRect->VerticalNormalizedPosition();
    bool overflows = m_ScrollRect->ContentSize().y - m_ScrollRect->ViewportSize().y >= MIN_OVERFLOW;
    // The vertical position is 1 at the top, so the tests are swapped against the horizontal ones:
    // at p = 1 only the down arrow can show.
    SetShown(upArrow, overflows && p < 1 - END_MARGIN);
    SetShown(downArrow, overflows && p > END_MARGIN);
}

}  // namespace game
