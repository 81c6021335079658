/*
 * Runs the pulling and then the card's reveal as one cancellable coroutine; re-enabling or
 * shutting down cancels it before the page changes any state.
 */
#include "game/roster/GachaSinglePullPage.hpp"

#include "game/roster/GachaMemberItem.hpp"

namespace game {

void GachaSinglePullPage::OnEnable() {
    // The returned token is dropped: the call only stops a reveal left from before the page was
    // re-enabled.
    RestartReveal();
    if (m_GachaMemberItem) m_GachaMemberItem->SetCharacterData(nullptr);
    PlayState(DEFAULT);
}

bool GachaSinglePullPage::isActive() const {
    return GetGameObject()->ActiveInHierarchy() && (m_SelfActive() || (m_GachaMemberItem && m_GachaMemberItem->isActive()));
}

void GachaSinglePullPage::InitCharacterData(std::shared_ptr<CharacterData> characterData) {
    if (m_GachaMemberItem) m_GachaMemberItem->SetCharacterData(std::move(characterData));
}

void GachaSinglePullPage::PlayAnimation() { PlayAnimationAsync(RestartReveal()).Forget(); }

engine::Task<void> GachaSinglePullPage::PlayAnimationAsync(engine::CancellationToken token) {
    co_await PullAsync(token);
    if (m_Completed || !m_GachaMemberItem) co_return;
    co_await m_GachaMemberItem->RevealAsync(token);
    m_Completed = true;
}

void GachaSinglePullPage::ShutdownAnim() {
    // Cancelled first, so the old coroutine does not go on to reveal a card that is jumped to its
    // end below.
    RestartReveal();
    m_Completed = true;
    PlayState(SELECTED);
    if (m_GachaMemberItem) m_GachaMemberItem->ShutdownAnim();
}

}  // namespace game
