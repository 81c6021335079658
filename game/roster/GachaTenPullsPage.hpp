// The draw page of a ten hire: the pulling, then the cards' reveals one after another as their
// members are there. A tap skips the pulling or the card opening now; shutting down opens them all.
#pragma once

#include <memory>
#include <vector>

#include "game/data/CharacterData.hpp"
#include "game/roster/GachaPullPageBase.hpp"

namespace game {

class GachaMemberItem;

class GachaTenPullsPage : public GachaPullPageBase {
public:
    static constexpr const char* DEFAULT = "TenPullsPageDefault";
    static constexpr const char* PULLING = "TenPullsPagePulling";
    static constexpr const char* SELECTED = "TenPullsPageSelected";

    GachaTenPullsPage() : GachaPullPageBase(PULLING) {}
    bool isActive() const;  // active in the hierarchy, pulling or opening a card
    // Card i takes member i; cards past the list's end take none.
    void InitCharacterData(const std::vector<std::shared_ptr<CharacterData>>& characterDatas);
    void PlayAnimation();  // fire and forget
    void SkipCurrentAnim();
    void ShutdownAnim();
    GachaMemberItem* currentActiveItem() const { return m_CurrentActiveItem.Get(); }

    // Content: the cards in reveal order.
    std::vector<engine::Ref<GachaMemberItem>> m_GachaMemberItems;

protected:
    void OnEnable() override;

private:
    engine::Task<void> PlayAnimationAsync(engine::CancellationToken token);

    engine::Ref<GachaMemberItem> m_CurrentActiveItem;
};

}  // namespace game
