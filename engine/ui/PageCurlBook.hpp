// A book of papers that turn like paper, headless: each paper has a front page (read on the right)
// and a back page (read on the left). Paper n's front shows page n + 1; with the current paper c the
// right side shows paper c's front and the left side paper c - 1's back. A redraw activates exactly
// those two page objects. A flip moves the current paper by one within the flippable range and
// raises `onFlip` when it has landed.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class PageCurlBook : public Component {
public:
    struct Paper {
        Ref<GameObject> front;
        Ref<GameObject> back;
    };

    const std::vector<Paper>& papers() const { return m_Papers; }
    void SetPapers(std::vector<Paper> papers);
    // 0 to the number of papers (all turned).
    int currentPaper() const { return m_CurrentPaper; }
    void SetCurrentPaper(int paper);
    int startFlippingPaper() const { return m_StartFlippingPaper; }
    void SetStartFlippingPaper(int paper) { m_StartFlippingPaper = paper; }
    int endFlippingPaper() const { return m_EndFlippingPaper; }
    void SetEndFlippingPaper(int paper) { m_EndFlippingPaper = paper; }
    // Forward needs the current paper before the last flippable one; backward after the first.
    bool CanFlipForward() const { return m_CurrentPaper < m_EndFlippingPaper && m_CurrentPaper < PaperCount(); }
    bool CanFlipBackward() const { return m_CurrentPaper > m_StartFlippingPaper; }
    // A finished turn of the right page (forward) or of the left page (backward); false when refused.
    bool FlipForward();
    bool FlipBackward();
    // Shows the two page objects of the current paper and hides the others.
    void UpdateSprites();
    int redrawCount() const { return m_RedrawCount; }
    // The placements new page objects copy: the right page for fronts, the left page for backs.
    RectTransform* rightPageTransform() const { return m_RightPage.Get(); }
    RectTransform* leftPageTransform() const { return m_LeftPage.Get(); }
    void SetPageTransforms(RectTransform* left, RectTransform* right);
    // The object on the right (the current front) and on the left, or null.
    GameObject* RightPageObject() const;
    GameObject* LeftPageObject() const;

    Event<> onFlip;

private:
    int PaperCount() const { return static_cast<int>(m_Papers.size()); }
    bool Land(int paper);

    std::vector<Paper> m_Papers;
    int m_CurrentPaper = 0;
    int m_StartFlippingPaper = 0;
    int m_EndFlippingPaper = 0;
    int m_RedrawCount = 0;
    Ref<RectTransform> m_LeftPage;
    Ref<RectTransform> m_RightPage;
};

// Turns a book's pages by code, one page at a time, each turn taking its side's flip time of scaled
// game time; a turn asked for while one runs, or that the book refuses, does nothing.
class AutoPageTurner : public Component {
public:
    float leftFlipTime = 0.5f;
    float rightFlipTime = 0.5f;

    void SetBook(PageCurlBook* book) { m_Book = book; }
    PageCurlBook* book() const { return m_Book.Get(); }
    // Turns the right page (forward) or the left page (backward); false when nothing starts.
    bool FlipRightPage();
    bool FlipLeftPage();
    bool isFlipping() const { return m_Turn.IsActive(); }

protected:
    void OnDestroy() override { m_Turn.Kill(); }

private:
    bool BeginTurn(bool forward);

    Ref<PageCurlBook> m_Book;
    Tween m_Turn;
};

}  // namespace engine
