/*
 * Tracks which paper a book is open at, derives the two visible pages from it, and runs timed
 * turns. Setting the papers or the current paper leaves the page objects as they are until
 * UpdateSprites runs, which a landing flip does itself. A timed turn leaves the current paper
 * alone until its tween completes, then makes the ordinary flip.
 */
#include "engine/ui/PageCurlBook.hpp"

#include <algorithm>

namespace engine {

void PageCurlBook::SetPapers(std::vector<Paper> papers) {
    m_Papers = std::move(papers);
    // Replacing five papers with two while at paper 4 moves the book to 2, all turned.
    m_CurrentPaper = std::clamp(m_CurrentPaper, 0, PaperCount());
}

void PageCurlBook::SetCurrentPaper(int paper) { m_CurrentPaper = std::clamp(paper, 0, PaperCount()); }

void PageCurlBook::SetPageTransforms(RectTransform* left, RectTransform* right) {
    m_LeftPage = left;
    m_RightPage = right;
}

GameObject* PageCurlBook::RightPageObject() const {
    return m_CurrentPaper < PaperCount() ? m_Papers[static_cast<std::size_t>(m_CurrentPaper)].front.Get() : nullptr;
}

GameObject* PageCurlBook::LeftPageObject() const {
    return m_CurrentPaper > 0 ? m_Papers[static_cast<std::size_t>(m_CurrentPaper - 1)].back.Get() : nullptr;
}

void PageCurlBook::UpdateSprites() {
    GameObject* right = RightPageObject();
    GameObject* left = LeftPageObject();
    for (const Paper& p : m_Papers) {
        // With no page on a side, the comparison fails for each object there, so that side ends up
        // hidden.
        if (p.front) p.front->SetActive(p.front.Get() == right);
        if (p.back) p.back->SetActive(p.back.Get() == left);
    }
    ++m_RedrawCount;
}

bool PageCurlBook::Land(int paper) {
    // The index moves before the redraw that reads it, and listeners run last, so they see the
    // landed state.
    m_CurrentPaper = paper;
    UpdateSprites();
    onFlip.Invoke();
    return true;
}

bool PageCurlBook::FlipForward() { return CanFlipForward() && Land(m_CurrentPaper + 1); }

bool PageCurlBook::FlipBackward() { return CanFlipBackward() && Land(m_CurrentPaper - 1); }

bool AutoPageTurner::FlipRightPage() { return BeginTurn(true); }

bool AutoPageTurner::FlipLeftPage() { return BeginTurn(false); }

bool AutoPageTurner::BeginTurn(bool forward) {
    PageCurlBook* book = m_Book.Get();
    if (!book || isFlipping()) return false;
    if (forward ? !book->CanFlipForward() : !book->CanFlipBackward()) return false;
    // Shared because both lambdas use this value after the function has returned.
    auto progress = std::make_shared<float>(0.0f);
    m_Turn = Tweens::To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f,
                        forward ? rightFlipTime : leftFlipTime)
                 .SetEase(Ease::Linear)
                 .SetTarget(this)
                 .OnComplete([this, forward] {
                     // The book is looked up again since it may have gone during the turn, and the
                     // flip rechecks the range.
                     if (PageCurlBook* b = m_Book.Get()) forward ? b->FlipForward() : b->FlipBackward();
                 });
    return true;
}

}  // namespace engine
