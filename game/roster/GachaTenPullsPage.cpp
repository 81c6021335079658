/*
 * Runs the pulling and then reveals the cards in list order, one coroutine awaiting each card
 * before the next. The card being opened is kept in a field, so a skip can end just that card and
 * let the loop go on.
 */
#include "game/roster/GachaTenPullsPage.hpp"

#include "game/roster/GachaMemberItem.hpp"

namespace game {

void GachaTenPullsPage::OnEnable() {
    RestartReveal();
    // Forgets the card of the cancelled reveal, so a later skip cannot act on it.
    m_CurrentActiveItem = nullptr;
    for (auto& card : m_GachaMemberItems)
        if (card) card->SetCharacterData(nullptr);
    PlayState(DEFAULT);
}

bool GachaTenPullsPage::isActive() const {
    if (!GetGameObject()->ActiveInHierarchy()) return false;
    if (m_SelfActive()) return true;
    for (const auto& card : m_GachaMemberItems)
        if (card && card->isActive()) return true;
    return false;
}

void GachaTenPullsPage::InitCharacterData(const std::vector<std::shared_ptr<CharacterData>>& characterDatas) {
    for (std::size_t i = 0; i < m_GachaMemberItems.size(); ++i)
        if (m_GachaMemberItems[i])
            m_GachaMemberItems[i]->SetCharacterData(i < characterDatas.size() ? characterDatas[i] : nullptr);
}

void GachaTenPullsPage::PlayAnimation() { PlayAnimationAsync(RestartReveal()).Forget(); }

engine::Task<void> GachaTenPullsPage::PlayAnimationAsync(engine::CancellationToken token) {
    co_await PullAsync(token);
    if (m_Completed) co_return;
    for (const auto& card : m_GachaMemberItems) {
        if (m_Completed || !card) co_return;
        m_CurrentActiveItem = card.Get();
        co_await card->RevealAsync(token);
    }
    m_Completed = true;
    m_CurrentActiveItem = nullptr;
}

void GachaTenPullsPage::SkipCurrentAnim() {
    // Leaving the pulling state is what ends the second wait in PullAsync, so no cancellation is
    // needed here.
    if (m_SelfActive()) {
        // Ends the pulling; the reveal goes on with the first card.
        PlayState(SELECTED);
        return;
    }
    // Null before the first card and after the last one, when there is nothing to skip.
    if (m_CurrentActiveItem) m_CurrentActiveItem->ShutdownAnim();
}

void GachaTenPullsPage::ShutdownAnim() {
    RestartReveal();
    m_Completed = true;
    PlayState(SELECTED);
    for (auto& card : m_GachaMemberItems)
        if (card) card->ShutdownAnim();
}

}  // namespace game
