// The draw page of a single hire: the pulling, then the one card's reveal once its member is there.
// A new start, a re-enable or a shutdown cancels a reveal still waiting, so one loop runs at a time.
#pragma once

#include <memory>
#include <optional>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"

namespace engine {
class Animator;
}

namespace game {

class GachaMemberItem;

class GachaSinglePullPage : public engine::Component {
public:
    static constexpr const char* DEFAULT = "SinglePullPageDefault";
    static constexpr const char* PULLING = "SinglePullPagePulling";
    static constexpr const char* SELECTED = "SinglePullPageSelected";

    bool completed() const { return m_Completed; }
    bool m_SelfActive() const;  // the pulling is the current clip
    bool isActive() const;      // active in the hierarchy, pulling or opening its card
    void InitCharacterData(std::shared_ptr<CharacterData> characterData);
    void PlayAnimation();  // fire and forget
    void ShutdownAnim();

    // Content.
    engine::Ref<GachaMemberItem> m_GachaMemberItem;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Task<void> PlayAnimationAsync(engine::CancellationToken token);
    engine::CancellationToken RestartReveal();

    bool m_Completed = false;
    engine::Ref<engine::Animator> m_Animator;
    std::optional<engine::CancellationTokenSource> m_Reveal;  // of the running reveal
};

}  // namespace game
