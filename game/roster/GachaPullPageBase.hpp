// What the two draw pages share: the pulling clip, the completed flag and the one running reveal. A
// new start, a re-enable or a shutdown cancels a reveal still waiting, so one loop runs at a time.
#pragma once

#include <optional>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class Animator;
}

namespace game {

class GachaPullPageBase : public engine::Component {
public:
    bool completed() const { return m_Completed; }
    bool m_SelfActive() const;  // the pulling is the current clip

protected:
    explicit GachaPullPageBase(const char* pullingState) : m_PullingState(pullingState) {}
    void Awake() override;
    // Cancels the running reveal; the token of the next one.
    engine::CancellationToken RestartReveal();
    // Starts the pulling and waits until it has ended (played out or skipped).
    engine::Task<void> PullAsync(engine::CancellationToken token);
    void PlayState(const char* state);

    bool m_Completed = false;
    engine::Ref<engine::Animator> m_Animator;

private:
    const char* m_PullingState;
    std::optional<engine::CancellationTokenSource> m_Reveal;  // of the running reveal
};

}  // namespace game
