// Fast exploration: a batch of battle rewards the server computes, a few times a day; the first of
// the day is free, later ones cost snow-fox badges on a rising scale. A sub-panel of the battle
// entrance, opened beside its harvest button.
#pragma once

#include <array>

#include "engine/async/Task.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class FastExplorePanel : public UISubPanelBase {
public:
    using Costs = std::array<int, 6>;
    static constexpr int BASE_TIMES = 4;          // explorations a day without privileges
    static constexpr int EXPLORE_PRIVILEGE = 4;   // the logistics privilege 探索上限
    static constexpr Costs NORMAL_COSTS{50, 80, 100, 120, 150, 200};
    static constexpr Costs BT_COSTS{2500, 4000, 5000, 6000, 7500, 10000};

    // The badge prices of the edition, by the paid explorations already made today.
    static const Costs& ExploreCosts(bool isBTServer);
    // The price of an exploration after `used` today: the first is free, then the scale, the last
    // price repeating.
    static int CostAfter(const Costs& costs, int used);
    // Explorations allowed a day with the summed exploration privilege.
    static int AvailableTimes(int privilegeValue) { return BASE_TIMES + privilegeValue; }

    // Redraws the left count, the caption and the price from today's count.
    void RefreshLeftCount();
    // The confirm button: checks the allowance and the badges, asks the backend, pays, shows the
    // rewards (applied when their pop-up starts to hide) and counts the exploration.
    engine::Task<void> ExploreAsync();
    // Redraws the sub-panel of the loaded battle entrance while it shows (after the daily reset).
    static void RefreshShown();

    int currentCost() const { return m_CurrentCost; }
    int availableTimes() const { return m_AvailableTimes; }

    // Content.
    engine::Ref<engine::Text> m_DescriptionLabel;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Text> m_ExploreButtonLabel;
    engine::Ref<engine::GameObject> m_CostIcon;
    engine::Ref<engine::Text> m_CostLabel;
    engine::Ref<engine::Text> m_leftTimeslabel;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    static int UsedToday();

    Costs m_ExploreCosts = NORMAL_COSTS;
    int m_CurrentCost = 0;     // the next exploration's price; 0 when free
    int m_AvailableTimes = 0;  // explorations allowed today
    engine::Subscription m_ConfirmListener;
};

// The sub-panel's tree under `parent` (the battle entrance's root), inactive until shown.
void BuildFastExplorePanel(engine::GameObject* parent);

}  // namespace game
