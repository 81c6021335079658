#include "game/roster/GachaSinglePullPage.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/async/Waits.hpp"
#include "game/roster/GachaMemberItem.hpp"

namespace game {

void GachaSinglePullPage::Awake() { m_Animator = GetComponent<engine::Animator>(); }

void GachaSinglePullPage::OnEnable() {
    RestartReveal();
    if (m_GachaMemberItem) m_GachaMemberItem->SetCharacterData(nullptr);
    if (m_Animator) m_Animator->Play(DEFAULT, 0);
}

bool GachaSinglePullPage::m_SelfActive() const {
    return m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).IsName(PULLING);
}

bool GachaSinglePullPage::isActive() const {
    return GetGameObject()->ActiveInHierarchy() && (m_SelfActive() || (m_GachaMemberItem && m_GachaMemberItem->isActive()));
}

void GachaSinglePullPage::InitCharacterData(std::shared_ptr<CharacterData> characterData) {
    if (m_GachaMemberItem) m_GachaMemberItem->SetCharacterData(std::move(characterData));
}

void GachaSinglePullPage::PlayAnimation() { PlayAnimationAsync(RestartReveal()).Forget(); }

engine::Task<void> GachaSinglePullPage::PlayAnimationAsync(engine::CancellationToken token) {
    m_Completed = false;
    m_Animator->Play(PULLING, 0);
    co_await engine::WaitUntilAsync([this] { return m_SelfActive(); }, token);
    co_await engine::WaitWhileAsync([this] { return m_SelfActive(); }, token);
    if (m_Completed) co_return;
    co_await m_GachaMemberItem->RevealAsync(token);
    m_Completed = true;
}

void GachaSinglePullPage::ShutdownAnim() {
    RestartReveal();
    m_Completed = true;
    if (m_Animator) m_Animator->Play(SELECTED, 0);
    if (m_GachaMemberItem) m_GachaMemberItem->ShutdownAnim();
}

engine::CancellationToken GachaSinglePullPage::RestartReveal() {
    if (m_Reveal) m_Reveal->Cancel();
    m_Reveal.emplace();
    return m_Reveal->Token();
}

}  // namespace game
