/*
 * Plays a pulling clip for the derived pages and lets them await its end; replacing the
 * cancellation source stops the previous reveal.
 */
#include "game/roster/GachaPullPageBase.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/async/Waits.hpp"

namespace game {

void GachaPullPageBase::Awake() { m_Animator = GetComponent<engine::Animator>(); }

bool GachaPullPageBase::m_SelfActive() const {
    return m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).IsName(m_PullingState);
}

void GachaPullPageBase::PlayState(const char* state) {
    if (m_Animator) m_Animator->Play(state, 0);
}

engine::CancellationToken GachaPullPageBase::RestartReveal() {
    // Cancel comes before emplace, which destroys the old source.
    if (m_Reveal) m_Reveal->Cancel();
    m_Reveal.emplace();
    return m_Reveal->Token();
}

engine::Task<void> GachaPullPageBase::PullAsync(engine::CancellationToken token) {
    m_Completed = false;
    PlayState(m_PullingState);
    // The clip may not be current right after Play, so waiting only for its end could finish at
    // once.
    co_await engine::WaitUntilAsync([this] { return m_SelfActive(); }, token);
    co_await engine::WaitWhileAsync([this] { return m_SelfActive(); }, token);
}

}  // namespace game
