// The recruit treasure of the recruitment screen: every 30 points of hire experience claim the next
// row of the cycling treasure table; the claim is decided by the backend ("treasure" "hire").
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/config/HireTreasureConfig.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class HirePanel;
class PrefabSpawner;
class RewardItem;

class HireTreasurePanel : public UISubPanelLimitedBase<HirePanel> {
public:
    // The get button shows while the hire experience reaches 30.
    void RefreshButton();
    void OnGetBtnClick();
    // The stored milestone index clamped into a table of `rows` rows; -1 for an empty table.
    static int ClampIndex(int stored, int rows);

    int shownIndex() const { return m_HireTreasurIndex; }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> LoadCellTemplateAsync();
    engine::Task<void> ClaimAsync();
    void SpawnRewards();
    void RefreshHirePage();

    engine::Ref<engine::Text> m_DescriptionLabel;
    engine::Ref<engine::Button> m_GetButton;
    engine::Ref<PrefabSpawner> m_RewardItemSpawner;
    std::vector<RewardItem*> m_RewardItems;
    int m_HireTreasurIndex = -1;                               // the row shown; -1 with no rows
    std::shared_ptr<HireTreasureConfig> m_HireTreasureConfig;  // that row
    bool m_TemplateLoaded = false;
    engine::Subscription m_GetListener;
};

}  // namespace game
