// The rollback confirmation, a sub-panel of the promotion panel: the price, the member and the
// members that come back (asking the backend for them when the member's record is short), and the
// "rollback" request.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Text;
}

namespace game {

struct CharacterRollbackData;
class ItemSpawner;
class RollbackTargetItem;

class RollbackConfirmPanel : public UISubPanelLimitedBase<CharacterPromotionPanel> {
public:
    static constexpr int RETURN_RARITY = 5;
    // 200 snow-fox badges at rarity 6, 500 above (10000 and 25000 in the "BT" edition).
    static int Price(int rarity);
    // The entries the promotions from rarity 5 up to `rarity` consumed, by the promotion table.
    static int ExpectedConsumeCount(int rarity);

    void SetTarget(std::shared_ptr<CharacterRollbackData> target) { SetTargetAsync(std::move(target)).Forget(); }
    engine::Task<void> SetTargetAsync(std::shared_ptr<CharacterRollbackData> target);
    void OnConfirmButtonClick() { ConfirmAsync().Forget(); }
    engine::Task<void> ConfirmAsync();

    int cost() const { return m_Cost; }
    const std::vector<RollbackTargetItem*>& resultItems() const { return m_RollbackResultItems; }

protected:
    void OnInit() override;

private:
    engine::Ref<engine::Text> m_BadgeLabel;
    engine::Ref<RollbackTargetItem> m_TargetItem;
    engine::Ref<ItemSpawner> m_RollbackResultItemSpawner;
    std::vector<RollbackTargetItem*> m_RollbackResultItems;
    int m_Cost = 0;
    std::shared_ptr<CharacterData> m_TargetCharacterData;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
