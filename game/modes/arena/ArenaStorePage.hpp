// The arena store page of the store panel: a weekly assortment bought with arena coins, drawn once
// a week for free and again for snow-fox badges at a price that rises each paid refresh.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class StoreItemGrid;

class ArenaStorePage : public UIPageBase {
public:
    static constexpr int BASE_REFRESH_COST = 400;  // StorePanel.ARENA_SNOW_FOX_BADGE_REFRESH_COST
    static constexpr int COST_STEP = 200;
    static constexpr int MAX_COST = 1000;
    static constexpr int COST_STEP_BT = 10000;
    static constexpr int MAX_COST_BT = 50000;
    static constexpr int INITIAL_COST_BT = 20000;

    // min(cap, 400 + paid refreshes x step).
    static int RefreshCost(int paidRefreshes, int step, int maxCost);
    // True when a new assortment arrived.
    engine::Task<bool> GenerateItemDatasAsync();
    void RefreshItems();
    void RefreshBtn();
    engine::Task<void> PaidRefreshAsync();

    int currentRefreshCost() const { return m_CurrentRefreshCost; }
    const std::vector<StoreItemGrid*>& storeItemGrids() const { return m_StoreItemGrids; }

    engine::Text* m_BadgeCostLabel = nullptr;
    engine::Text* m_ArenaCoinLabel = nullptr;
    engine::Button* m_RefreshButton = nullptr;
    engine::GameObject* m_GridRoot = nullptr;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnRefresh() override;

private:
    engine::Task<void> WeeklyDrawAsync();

    int m_CurrentRefreshCost = BASE_REFRESH_COST;
    int m_CostStep = COST_STEP;
    int m_MaxCost = MAX_COST;
    std::vector<StoreItemGrid*> m_StoreItemGrids;
    engine::Subscription m_RefreshListener;
};

// The page's tree under `parent`: labels, refresh button and the slot root.
ArenaStorePage* BuildArenaStorePage(engine::GameObject* parent);

}  // namespace game
