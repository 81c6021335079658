// The draw page of a single hire: the pulling, then the one card's reveal once its member is there.
#pragma once

#include <memory>

#include "game/data/CharacterData.hpp"
#include "game/roster/GachaPullPageBase.hpp"

namespace game {

class GachaMemberItem;

class GachaSinglePullPage : public GachaPullPageBase {
public:
    static constexpr const char* DEFAULT = "SinglePullPageDefault";
    static constexpr const char* PULLING = "SinglePullPagePulling";
    static constexpr const char* SELECTED = "SinglePullPageSelected";

    GachaSinglePullPage() : GachaPullPageBase(PULLING) {}
    bool isActive() const;  // active in the hierarchy, pulling or opening its card
    void InitCharacterData(std::shared_ptr<CharacterData> characterData);
    void PlayAnimation();  // fire and forget
    void ShutdownAnim();

    // Content.
    engine::Ref<GachaMemberItem> m_GachaMemberItem;

protected:
    void OnEnable() override;

private:
    engine::Task<void> PlayAnimationAsync(engine::CancellationToken token);
};

}  // namespace game
