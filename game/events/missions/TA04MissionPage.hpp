// The missions page of event TA04 (tab 0 gathers 异元入侵 and the friend types; the best-score types live
// on the travel platform) and the progress sinks other features report to. A counter changes only
// after the backend accepted the report.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/events/missions/EventMissionPageParts.hpp"
#include "game/events/missions/TA04MissionItem.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class TA04MissionPage : public UIPageBase {
public:
    static const std::vector<std::shared_ptr<TA04MissionConfig>>& missionConfigs();
    // A mission's counter for member `memberId` (-1 without a member), daily by the row; 0 when absent.
    static int GetProgress(const TA04MissionConfig& row, int memberId);
    // Fire and forget; `args` holds the member id for 队员进阶. 累计充值 only counts locally.
    static void ModifyMission(TA04MissionType type, int value, const std::vector<int>& args = {});
    // Sets the member counter of args[0] to `value` after success, without the threshold and
    // current-value tests and without raising the event.
    static void ModifyMissionForcibly(TA04MissionType type, int value, const std::vector<int>& args);
    static bool CheckRedDot();
    // 最高积分 and 最高连击 rows give false: their cells live on the travel platform.
    static bool CheckRedDot(const TA04MissionConfig& config);
    // The cells of the shown tab, in the order made, and the page's controls.
    const std::vector<TA04MissionItem*>& missionItems() const { return m_MissionItems; }
    const MissionPageControls& controls() const { return m_Controls; }

    // Raised after an accepted change of a mission.
    static inline engine::Event<TA04MissionType> OnMissionStatusChanged;
protected:
    void OnInit() override;
    void OnShow() override;
    // Refreshes every cell.
    void OnRefresh() override;

private:
    void OnTabChanged(int index);
    void OnMissionStatusChangedHandler();

    MissionPageControls m_Controls;  // tab bar, dates, list and the dots of the tabs
    MissionCellPool<TA04MissionItem> m_MissionItemSpawner;
    std::vector<std::shared_ptr<TA04MissionConfig>> m_CurrentConfigs;
    std::vector<TA04MissionItem*> m_MissionItems;
    std::vector<int> m_CheckedTypes;
    engine::Subscription m_TabListener;
    engine::Subscription m_StatusListener;
};

}  // namespace game
