// The career-strip item of a character's exclusive gear: a preview of the gear at level 10 and
// rarity 5 that opens the item pop-up to look at, hidden for a character without one.
#pragma once

#include <memory>

#include "game/roster/CareerItemBase.hpp"

namespace game {

struct ExclusiveData;
class RarityItem;

class ExclusiveItem : public CareerItemBase {
public:
    static constexpr int PREVIEW_LEVEL = 10;
    static constexpr int PREVIEW_RARITY = 5;

    // An "ExclusiveItem" under `parent` with its button, icon, level label and rarity marks.
    static ExclusiveItem* Make(engine::GameObject* parent);
    // The gear of the member's character, copied and raised to the preview; none hides the item.
    void Init(std::shared_ptr<CharacterData> characterData) override;
    // The item pop-up on the preview copy, to look at only.
    void OnClick() override;
    const std::shared_ptr<ExclusiveData>& config() const { return m_Config; }

    // Content.
    engine::Ref<RarityItem> m_RarityItem;

private:
    std::shared_ptr<ExclusiveData> m_Config;  // a private copy, never the table's row
};

}  // namespace game
