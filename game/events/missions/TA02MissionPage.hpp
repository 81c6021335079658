// The missions page of timed activity 02 (a tab per mission type, the tab dots) and the progress sink
// other features report to. Counters change before the report and keep the change after a refusal.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/events/missions/EventMissionPageParts.hpp"
#include "game/events/missions/EventMissionItems.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class TA02MissionPage : public UIPageBase {
public:
    static constexpr std::array<int, 2> targetMemberIds{30008, 91001};

    static const std::vector<std::shared_ptr<TA02MissionConfig>>& missionConfigs();
    // A mission's counter for member `memberId` (-1 without a member); 0 when absent.
    static int GetProgress(const TA02MissionConfig& row, int memberId);
    // Fire and forget. Values: (member id, value) for 队员进阶, (value) otherwise. 累计充值 only
    // counts locally.
    static void ModifyMission(TA02MissionType type, const std::vector<int>& values);
    static bool CheckRedDot();
    static bool CheckRedDot(const TA02MissionConfig& config);
    // The cells of the shown tab, in the order made, and the page's controls.
    const std::vector<TA02MissionItem*>& missionItems() const { return m_MissionItems; }
    const MissionPageControls& controls() const { return m_Controls; }

    static inline engine::Event<TA02MissionType> OnMissionStatusChanged;
protected:
    void OnInit() override;
    void OnShow() override;

private:
    void OnTabChanged(int index);
    void OnMissionStatusChangedHandler();

    MissionPageControls m_Controls;  // tab bar, dates, list and the dots of the tabs
    MissionCellPool<TA02MissionItem> m_MissionItemSpawner;
    std::vector<std::shared_ptr<TA02MissionConfig>> m_CurrentConfigs;
    std::vector<TA02MissionItem*> m_MissionItems;
    std::vector<int> m_CheckedTypes;
    engine::Subscription m_TabListener;
    engine::Subscription m_StatusListener;
};

}  // namespace game
