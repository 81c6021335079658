// The manual's cover: a one-paper book that a tap opens onto the directory, or on a first start onto
// the prologue; its automatic page turner times the opening and the closing.
#pragma once

#include <functional>

#include "engine/reactive/Reactive.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/PageCurlBook.hpp"
#include "game/progression/CommanderManualBase.hpp"

namespace engine {
class Animator;
}

namespace game {

class CommanderManualCover : public CommanderManualBase, public engine::IPointerClickHandler {
public:
    static constexpr const char* OPEN_TRIGGER = "Open";

    // Shown open at once, without the flip.
    void ShowOpen();
    // Closes / opens the book with a flip; ignored while one runs. `onEnd` may be empty.
    CommanderManualCover* ShowIn(std::function<void()> onEnd);
    CommanderManualCover* ShowOut(std::function<void()> onEnd);
    void OnPointerClick(engine::PointerEventData& e) override;
    bool isOpening() const { return m_IsOpening; }
    bool isShowing() const { return m_IsShowing; }

    engine::PageCurlBook* m_Book = nullptr;          // content
    engine::AutoPageTurner* m_PageTurner = nullptr;  // content
    engine::Animator* m_CoverAnimator = nullptr;     // content, may be null

protected:
    void OnShow() override;

private:
    bool m_IsOpening = false;
    engine::Disposable m_FlipEnd;
};

}  // namespace game
