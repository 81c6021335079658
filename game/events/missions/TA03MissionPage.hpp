// The missions page of event TA03 (a tab per mission type, the tab dots) and the progress sink other
// features report to. A counter changes only after the backend accepted the report.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/events/missions/EventMissionPageParts.hpp"
#include "game/events/missions/EventMissionItems.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class TA03MissionPage : public UIPageBase {
public:
    static const std::vector<std::shared_ptr<TA03MissionConfig>>& missionConfigs();
    // A mission's counter for member `memberId` (-1 without a member); 0 when absent.
    static int GetProgress(const TA03MissionConfig& row, int memberId);
    // Fire and forget; `args` holds the member id for 队员进阶. 累计充值 only counts locally.
    static void ModifyMission(TA03MissionType type, int value, const std::vector<int>& args = {});
    static bool CheckRedDot();
    static bool CheckRedDot(const TA03MissionConfig& config);
    // The cells of the shown tab, in the order made, and the page's controls.
    const std::vector<TA03MissionItem*>& missionItems() const { return m_MissionItems; }
    const MissionPageControls& controls() const { return m_Controls; }

    // Raised after an accepted change of a mission.
    static inline engine::Event<TA03MissionType> OnMissionStatusChanged;
protected:
    void OnInit() override;
    void OnShow() override;

private:
    void OnTabChanged(int index);
    void OnMissionStatusChangedHandler();

    MissionPageControls m_Controls;  // tab bar, dates, list and the dots of the tabs
    MissionCellPool<TA03MissionItem> m_MissionItemSpawner;
    std::vector<std::shared_ptr<TA03MissionConfig>> m_CurrentConfigs;
    std::vector<TA03MissionItem*> m_MissionItems;
    std::vector<int> m_CheckedTypes;
    engine::Subscription m_TabListener;
    engine::Subscription m_StatusListener;
};

}  // namespace game
