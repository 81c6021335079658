/*
 * Flips the cover open and closed and keeps two flags for it: m_IsOpening says that the book
 * stands open, m_IsShowing that a flip is running. A tap on the closed cover starts the next view
 * and then ShowOut; ShowIn flips back. Both flips change the flags in a delayed action timed by
 * the page turner.
 */
#include "game/progression/CommanderManualCover.hpp"

#include "engine/anim/Animator.hpp"
#include "game/progression/CommanderManualChapter.hpp"
#include "game/progression/CommanderManualDirectory.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

void CommanderManualCover::OnShow() {
    if (m_Book) {
        m_Book->SetCurrentPaper(0);
        m_Book->UpdateSprites();
    }
    m_IsOpening = false;
}

void CommanderManualCover::ShowOpen() {
    GetGameObject()->SetActive(true);
    if (m_Book) {
        m_Book->SetCurrentPaper(1);
        m_Book->UpdateSprites();
    }
    m_IsOpening = true;
}

void CommanderManualCover::OnPointerClick(engine::PointerEventData&) {
    if (m_IsShowing || m_IsOpening) return;
    if (m_CoverAnimator) m_CoverAnimator->SetTrigger(OPEN_TRIGGER);
    CommanderManualPanel* p = panel();
    if (p && CommanderManualPanel::isFirstStartGame()) {
        if (p->chapter) p->chapter->SetChapter(0);
    } else if (p && p->directory) {
        p->directory->ShowIn();
    }
    // The next view is already started, so it is there beneath the cover while the page turns.
    ShowOut(nullptr);
}

CommanderManualCover* CommanderManualCover::ShowOut(std::function<void()> onEnd) {
    if (m_IsShowing || !m_PageTurner) return this;
    m_IsShowing = true;
    GetGameObject()->SetAsLastSibling();
    m_PageTurner->FlipRightPage();
    m_FlipEnd = CommonUtils::DelaySecondDoAction(m_PageTurner->rightFlipTime, [this, onEnd] {
        m_IsShowing = false;
        m_IsOpening = true;
        if (onEnd) onEnd();
        // The open cover moves behind the other views so that it no longer lies over them.
        GetGameObject()->SetAsFirstSibling();
    });
    return this;
}

CommanderManualCover* CommanderManualCover::ShowIn(std::function<void()> onEnd) {
    if (m_IsShowing) return this;
    // A cover that is already closed has nothing to flip, but the caller still gets its callback
    // and can go on.
    if (!m_IsOpening || !m_PageTurner) {
        if (onEnd) onEnd();
        return this;
    }
    m_IsShowing = true;
    GetGameObject()->SetAsLastSibling();
    m_PageTurner->FlipLeftPage();
    m_FlipEnd = CommonUtils::DelaySecondDoAction(m_PageTurner->leftFlipTime, [this, onEnd] {
        m_IsShowing = false;
        m_IsOpening = false;
        if (onEnd) onEnd();
    });
    return this;
}

}  // namespace game
