// The draw page of a ten hire: the pulling, then the cards' reveals one after another as their
// members are there. A tap skips the pulling or the card opening now; shutting down opens them all.
// A new start, a re-enable or a shutdown cancels a reveal still waiting, so one loop runs at a time.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"

namespace engine {
class Animator;
}

namespace game {

class GachaMemberItem;

class GachaTenPullsPage : public engine::Component {
public:
    static constexpr const char* DEFAULT = "TenPullsPageDefault";
    static constexpr const char* PULLING = "TenPullsPagePulling";
    static constexpr const char* SELECTED = "TenPullsPageSelected";

    bool completed() const { return m_Completed; }
    bool m_SelfActive() const;  // the pulling is the current clip
    bool isActive() const;      // active in the hierarchy, pulling or opening a card
    // Card i takes member i; cards past the list's end take none.
    void InitCharacterData(const std::vector<std::shared_ptr<CharacterData>>& characterDatas);
    void PlayAnimation();  // fire and forget
    void SkipCurrentAnim();
    void ShutdownAnim();
    GachaMemberItem* currentActiveItem() const { return m_CurrentActiveItem.Get(); }

    // Content: the cards in reveal order.
    std::vector<engine::Ref<GachaMemberItem>> m_GachaMemberItems;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Task<void> PlayAnimationAsync(engine::CancellationToken token);
    engine::CancellationToken RestartReveal();

    bool m_Completed = false;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<GachaMemberItem> m_CurrentActiveItem;
    std::optional<engine::CancellationTokenSource> m_Reveal;  // of the running reveal
};

}  // namespace game
