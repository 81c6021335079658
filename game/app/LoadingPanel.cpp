#include "game/app/LoadingPanel.hpp"

#include "engine/i18n/Localization.hpp"
#include "engine/text/Format.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void LoadingPanel::OnAwake() {
    UIPanelBase::OnAwake();
    for (int n = 1;; ++n) {
        std::string term = engine::text::Format("Tip{0}", n);
        if (!engine::Localization::HasTerm(term)) break;
        m_TipTerms.push_back(term);
    }
}

void LoadingPanel::OnShow() {
    UIPanelBase::OnShow();
    // A fade-out leaves the alpha at 0; a show without a fade-in must still cover the screen.
    GetCanvasGroup()->SetAlpha(1);
    if (!backgroudSprites.empty() && backgroundImage)
        backgroundImage->SetSprite(CollectionExtensions::RandomElement(&backgroudSprites));
    if (!m_TipTerms.empty() && tipLabel)
        tipLabel->SetText(StringExtensions::Translate(CollectionExtensions::RandomElement(&m_TipTerms)));
}

engine::Task<void> LoadingPanel::FadeInAsync() {
    engine::CanvasGroup* group = GetCanvasGroup();
    m_Fade.Kill();
    group->SetAlpha(0);
    m_Fade = engine::Tweens::Fade(group, 1, FADE_SECONDS).SetClock(engine::TimeKind::Realtime);
    co_await m_Fade.AwaitCompletionAsync();
}

engine::Task<void> LoadingPanel::FadeOutAsync() {
    m_Fade.Kill();
    m_Fade = engine::Tweens::Fade(GetCanvasGroup(), 0, FADE_SECONDS).SetClock(engine::TimeKind::Realtime);
    // The fade also ends when the panel is released; a released panel must not be touched again.
    engine::Ref<LoadingPanel> self(this);
    co_await m_Fade.AwaitCompletionAsync();
    if (self) HideSelf();
}

}  // namespace game
